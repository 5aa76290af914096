// Feeds the data files the controller reads at start-up: the first byte chooses the file (system variables, all-
// transition selections, user-defined aux lists, remote-panel list, bus translator, tallies), the rest is written as
// that file in the data directory and loaded as at start-up. What loads is then saved and loaded again, and the second
// save must give the first one's bytes: a saved file reads back as itself.
#include "FuzzFrame.h"

#include "foundation/AllTransVars.h"
#include "foundation/AuxUserDefined.h"
#include "foundation/NVMgr.h"
#include "foundation/SystemVars.h"
#include "remote/RemotePanelVars.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

struct DataFile {
    tag_eNVDATATypes kind;
    // Loads the file as at start-up, then saves what it holds; the save's status.
    std::function<int()> loadAndSave;
};

int SystemVariables() {
    tag_eSysErrors status = SYS_OK;
    SystemVars vars(&status);
    vars.Load();
    return vars.Save();
}

int AllTransitions() {
    tag_eSysErrors status = SYS_OK;
    AllTransVars vars(&status);
    vars.Load();
    return vars.Save();
}

int UserDefinedLists() {
    AuxUserDefined lists;
    lists.Load();
    return lists.Save();
}

int RemotePanels() {
    tag_eSysErrors status = SYS_OK;
    RemotePanelVars vars(&status);
    return vars.save();
}

int BusMap() {
    GetBusTranslator()->Load();
    return GetBusTranslator()->Save();
}

int Tallies() {
    GetTallyMgr()->Load();
    return GetTallyMgr()->Save();
}

const DataFile kFiles[] = {
    {NV_SYSTEM_VARS, SystemVariables}, {NV_ALL_TRANS, AllTransitions}, {NV_USER_DEFINED_LISTS, UserDefinedLists},
    {NV_REMOTE_PANEL, RemotePanels},   {NV_BUS_TRANSLATOR, BusMap},    {NV_TALLY, Tallies},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Ground();
    if (size < 1)
        return 0;
    const DataFile& file = kFiles[data[0] % std::size(kFiles)];
    std::string path;
    fuzz::Check(GetNonVolatileMgr()->GetNvFileName(file.kind, &path) == 0);
    WriteFile(path, fuzz::Bytes(data + 1, size - 1));
    if (file.loadAndSave() != 0)
        return 0;
    const std::string saved = ReadFile(path);
    fuzz::Check(file.loadAndSave() == 0);
    fuzz::Check(ReadFile(path) == saved);
    std::remove(path.c_str());
    return 0;
}
