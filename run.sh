#!/usr/bin/env bash
# Builds the controller and starts it.
#   ./run.sh [ARGS...]                  starts the fake frame on 127.0.0.1 and the controller pointed at it
#   ./run.sh --frame ADDRESS [ARGS...]  runs the controller against the frame at ADDRESS (ports 9876 and 9877)
# ARGS go to the controller; the first is the console port (5110 when none is given).
set -euo pipefail
cd "$(dirname "$0")"

FRAME_ADDRESS=""
if [ "${1:-}" = "--frame" ]; then
    if [ -z "${2:-}" ]; then
        echo "usage: ./run.sh [--frame ADDRESS] [console-port]" >&2
        exit 2
    fi
    FRAME_ADDRESS=$2
    shift 2
fi

./scripts/setup.sh
scripts/configure.sh build
targets=(zrv-controller)
[ -z "$FRAME_ADDRESS" ] && targets+=(zrv-fake-frame)
cmake --build build -j "$(nproc)" --target "${targets[@]}"

# Without a display (a headless machine) the window system falls back to offscreen rendering.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi

# The controller reads the frame's address and ports from SysVar.txt in its data directory, beside the executable.
DATA_DIR=build/ZRVData
SYSVARS=$DATA_DIR/SysVar.txt

# Writes address and ports into SysVar.txt: an existing file keeps its other settings; a new one gets the text the
# controller itself saves for its defaults.
write_sysvars() {
    local address=$1 port=$2 async_port=$3
    mkdir -p "$DATA_DIR"
    if [ -f "$SYSVARS" ] && grep -q '<FrameIP>' "$SYSVARS"; then
        sed -i -e "s|<FrameIP>[^<]*</FrameIP>|<FrameIP>$address</FrameIP>|" \
               -e "s|<FramePort>[^<]*</FramePort>|<FramePort>$port</FramePort>|" \
               -e "s|<FrameASyncPort>[^<]*</FrameASyncPort>|<FrameASyncPort>$async_port</FrameASyncPort>|" "$SYSVARS"
        return
    fi
    cat >"$SYSVARS" <<SYSVARS_TEXT
<?xml version="1.0"?>
<SysVars Num="0">
<NIC Num="0">
<DHCP>0</DHCP>
<IP>192.168.0.5</IP>
<Netmask>255.255.255.0</Netmask>
<Gateway>0.0.0.0</Gateway>
</NIC>
<NIC Num="1">
<DHCP>1</DHCP>
<IP>192.168.0.6</IP>
<Netmask>255.255.255.0</Netmask>
<Gateway>0.0.0.0</Gateway>
</NIC>
<FrameIP>$address</FrameIP>
<FramePort>$port</FramePort>
<FrameASyncPort>$async_port</FrameASyncPort>
<ME_TBAR Num="0">
<TBarJoyEnable>1</TBarJoyEnable>
</ME_TBAR>
<ME_TBAR Num="1">
<TBarJoyEnable>1</TBarJoyEnable>
</ME_TBAR>
<HME_TBAR Num="0">
<TBarJoyEnable>1</TBarJoyEnable>
</HME_TBAR>
<TBarJoyEnable>1</TBarJoyEnable>
<Fine>0</Fine>
<DSKCut>0</DSKCut>
<DSKFill>0</DSKFill>
<AUXMultiSelectMode>0</AUXMultiSelectMode>
<StillsAutoAdvanceMode>1</StillsAutoAdvanceMode>
<ME2Panel>0</ME2Panel>
<UserPreference Num="0">
<PanelSleep>10</PanelSleep>
<PanelTimeOut>10</PanelTimeOut>
<BtnLEDBrtness>4</BtnLEDBrtness>
<PanelBtnBrtness>10</PanelBtnBrtness>
<TouchScreenBrtness>10</TouchScreenBrtness>
<TextDisplayBrtness>10</TextDisplayBrtness>
<TextDisplayContrast>10</TextDisplayContrast>
<CustomME1Mode>0</CustomME1Mode>
<CustomME2Mode>0</CustomME2Mode>
<ME1LockedOut>0</ME1LockedOut>
<ME2LockedOut>0</ME2LockedOut>
<PGMLockedOut>0</PGMLockedOut>
<ShiftButtonsLatching>1</ShiftButtonsLatching>
<MemoryAutoLock>0</MemoryAutoLock>
<MemoryStoreAllOn>1</MemoryStoreAllOn>
</UserPreference>
<AUXAssign Num="0">
<BusButton Num="0">
<InType>1</InType>
<FrameSrc Num="0">
<SrcType>0</SrcType>
<XPTInput>17</XPTInput>
<SlotModuleType>0</SlotModuleType>
<TestPattern>0</TestPattern>
<MatteSrc>0</MatteSrc>
<MatteY>0</MatteY>
<MatteCb>0</MatteCb>
<MatteCr>0</MatteCr>
<Bkt>0</Bkt>
</FrameSrc>
</BusButton>
</AUXAssign>
<ColorL Num="0">
<Y>4096</Y>
<Cb>32768</Cb>
<Cr>32768</Cr>
</ColorL>
<ColorL Num="1">
<Y>4096</Y>
<Cb>32768</Cb>
<Cr>32768</Cr>
</ColorL>
<ColorL Num="2">
<Y>4096</Y>
<Cb>32768</Cb>
<Cr>32768</Cr>
</ColorL>
<ColorL Num="3">
<Y>4096</Y>
<Cb>32768</Cb>
<Cr>32768</Cr>
</ColorL>
<ColorL Num="4">
<Y>4096</Y>
<Cb>32768</Cb>
<Cr>32768</Cr>
</ColorL>
<ColorL Num="5">
<Y>4096</Y>
<Cb>32768</Cb>
<Cr>32768</Cr>
</ColorL>
</SysVars>
SYSVARS_TEXT
}

if [ -n "$FRAME_ADDRESS" ]; then
    write_sysvars "$FRAME_ADDRESS" 9876 9877
    exec ./build/zrv-controller "$@"
fi

# The fake frame picks free command and status ports; the controller's fader-bar link always uses 9880.
FAKE_OUT=$(mktemp)
cleanup() {
    [ -n "${FAKE_PID:-}" ] && kill "$FAKE_PID" 2>/dev/null && wait "$FAKE_PID" 2>/dev/null
    rm -f "$FAKE_OUT"
}
trap cleanup EXIT
start_fake_frame() {
    ./build/zrv-fake-frame "$@" >"$FAKE_OUT" &
    FAKE_PID=$!
    for _ in $(seq 100); do
        if grep -q '^command=' "$FAKE_OUT"; then
            return 0
        fi
        kill -0 "$FAKE_PID" 2>/dev/null || break
        sleep 0.05
    done
    wait "$FAKE_PID" 2>/dev/null || true
    FAKE_PID=""
    return 1
}
if ! start_fake_frame 0 0 9880; then
    echo "run.sh: port 9880 is taken; the fader-bar link will not connect" >&2
    start_fake_frame || { echo "run.sh: the fake frame did not start" >&2; exit 1; }
fi
PORTS=$(grep '^command=' "$FAKE_OUT")
COMMAND_PORT=$(sed -n 's/.*command=\([0-9]*\).*/\1/p' <<<"$PORTS")
STATUS_PORT=$(sed -n 's/.*status=\([0-9]*\).*/\1/p' <<<"$PORTS")
echo "run.sh: fake frame on 127.0.0.1 ($PORTS)"
write_sysvars 127.0.0.1 "$COMMAND_PORT" "$STATUS_PORT"
# Not exec: the fake frame is stopped when the controller ends.
./build/zrv-controller "$@"
