#include "remote/RemoteCmdMgr.h"

#include "foundation/Debug.h"
#include "foundation/FrameDataStorage.h"
#include "foundation/PropertyNames.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "live/BusTranslator.h"
#include "memory/PresetMgr.h"
#include "panel/CtrlMain.h"
#include "remote/RemoteClientIF.h"

#include <QFile>

#include <pugixml.hpp>

#include <cstdio>
#include <string>

namespace {

constexpr int kLastRecallable = 1000;
// MEMLIST lists registers below this number.
constexpr int kListedRegisters = 1000;

// Numbers are decimal; text that is not a number reads as 0.
int NumberWord(const QStringList& words, int index) {
    return index < words.size() ? words.at(index).toInt() : 0;
}

QString Word(const QStringList& words, int index) {
    return index < words.size() ? words.at(index) : QString();
}

// Register n has its object (every register has once the registers are loaded).
bool HasRecord(const PresetMgr& registers, int n) {
    return registers.ReadRegister(n, [](const Preset* preset) { return preset != nullptr; });
}

// The whole content of a file, or nothing when it cannot be read.
bool ReadWholeFile(const std::string& path, QByteArray* content) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *content = file.readAll();
    return true;
}

} // namespace

tag_eSysErrors RemoteCmdMgr::ProcessRemoteCmd(const QStringList& words, RemoteClientIF* client) {
    const QString mnemonic = Word(words, 0);
    if (mnemonic == QLatin1String("PRESET"))
        return HandlePRESETCmd(words);
    if (mnemonic == QLatin1String("ATRN"))
        return HandleATRNCmd(words);
    if (mnemonic == QLatin1String("CUT"))
        return HandleCUTCmd(words);
    if (mnemonic == QLatin1String("MEMLIST"))
        return HandleMEMLISTCmd(words, client);
    if (mnemonic == QLatin1String("MEMGET"))
        return HandleMEMGETCmd(words, client);
    if (mnemonic == QLatin1String("MEMPUT"))
        return HandleMEMPUTCmd(words, client);
    if (mnemonic == QLatin1String("SYSGET"))
        return HandleSYSGETCmd(words, client);
    if (mnemonic == QLatin1String("SYSPUT"))
        return HandleSYSPUTCmd(words, client);
    return SYS_CMD_UNKNOWN;
}

tag_eSysErrors RemoteCmdMgr::HandlePRESETCmd(const QStringList& words) {
    if (Word(words, 1) != QLatin1String("R"))
        return SYS_RANGE;
    const int n = NumberWord(words, 2);
    if (n > kLastRecallable)
        return SYS_RANGE;
    return ProcessRecallPreset(n);
}

tag_eSysErrors RemoteCmdMgr::ProcessRecallPreset(int n) {
    PresetMgr* registers = GetPresetMgr();
    if (registers == nullptr || !registers->Exist(n))
        return kPresetNoData;
    if (registers->IsInProgress())
        return SYS_WRONG_TYPE;
    CtrlMain* hub = GetCtrlMainMgr();
    if (hub == nullptr)
        return SYS_WRONG_TYPE;
    return static_cast<tag_eSysErrors>(hub->SetForRemoteMemoryRecall(n));
}

// The result of the property setter is not looked at: the transition is triggered, not confirmed.
tag_eSysErrors RemoteCmdMgr::HandleATRNCmd(const QStringList&) {
    if (Frame* frame = GetFrame())
        frame->SetValue(QString(propword::ALL), QString(prop::TransitionAuto), QVariant(QStringLiteral("1")));
    return SYS_OK;
}

tag_eSysErrors RemoteCmdMgr::HandleCUTCmd(const QStringList&) {
    if (Frame* frame = GetFrame())
        frame->SetValue(QString(propword::ALL), QString(prop::TransitionCut), QVariant(QStringLiteral("1")));
    return SYS_OK;
}

tag_eSysErrors RemoteCmdMgr::HandleMEMLISTCmd(const QStringList&, RemoteClientIF* client) {
    PresetMgr* registers = GetPresetMgr();
    if (registers == nullptr)
        return SYS_MISSING_IF;
    // The registers as they are at one moment: a store from the panel or the page waits for the listing.
    const QString records = registers->RunLocked([registers] {
        QString listed;
        for (int i = 0; i < kListedRegisters; ++i) {
            if (!registers->Exist(i))
                continue;
            // The description goes out as it is stored; commas and quotes in it are not escaped.
            listed += QStringLiteral("\"%1,%2,%3,%4\"")
                          .arg(i)
                          .arg(1)
                          .arg(registers->getLock(i) ? 1 : 0)
                          .arg(registers->getDescription(i));
        }
        return listed;
    });
    if (client != nullptr && client->IsOpen())
        // In the program's own encoding: an ASCII description goes out as it did, and no other character is
        // changed on the way (8 bits would turn a "€" into "?").
        client->WriteData(records.toUtf8());
    return SYS_OK;
}

tag_eSysErrors RemoteCmdMgr::HandleMEMGETCmd(const QStringList& words, RemoteClientIF* client) {
    PresetMgr* registers = GetPresetMgr();
    if (client == nullptr || !client->IsOpen() || registers == nullptr || words.size() < 3)
        return SYS_MISSING_IF;
    const int n = NumberWord(words, 1);
    if (n > kLastRecallable || !registers->Exist(n))
        return SYS_RANGE;
    const QString selector = Word(words, 2);
    if (selector != QLatin1String("C") && selector != QLatin1String("F"))
        return SYS_OK;
    const auto number = static_cast<unsigned short>(n);
    const std::string path =
        selector == QLatin1String("C") ? Preset::CtrlPath(number, false) : Preset::FramePath(number, false);
    QByteArray content;
    bool read = false;
    // Read under the manager's lock, so that a store writing the register meanwhile is not sent half written.
    const tag_eSysErrors status = registers->RunLocked([&] {
        if (!registers->Exist(n))
            return SYS_NOT_FOUND;
        read = ReadWholeFile(path, &content);
        if (!read)
            DebugPrintf("File does not exist %s", path.c_str());
        return SYS_OK;
    });
    if (status == SYS_OK && read)
        client->WriteData(content);
    return status;
}

tag_eSysErrors RemoteCmdMgr::HandleMEMPUTCmd(const QStringList& words, RemoteClientIF* client) {
    PresetMgr* registers = GetPresetMgr();
    if (client == nullptr || !client->IsOpen() || registers == nullptr || words.size() < 3)
        return SYS_MISSING_IF;
    const int n = NumberWord(words, 1);
    if (n > kLastRecallable)
        return SYS_RANGE;
    const QString selector = Word(words, 2);
    const bool control = selector == QLatin1String("C");
    if (!HasRecord(*registers, n) || (!control && selector != QLatin1String("F")))
        return SYS_NOT_FOUND;
    // A restore waits for Restart: its register files are not replaced before the restart reads them (asked here so
    // that no document is asked for, and again at the write).
    if (Frame* frame = GetFrame(); frame != nullptr && frame->RefuseWhileRestoreAwaitsRestart())
        return SYS_WRONG_TYPE;

    client->SetReceiveLimit(kDocumentReceiveLimit);
    DebugPrintf("Buffer size %d", kDocumentReceiveLimit);
    // The go-ahead: the client sends the document now.
    client->WriteData(QByteArrayLiteral("\n"));
    QByteArray document;
    if (!client->CollectDocument(control ? QByteArrayLiteral("</CtrlMEM>") : QByteArrayLiteral("</Frame>"), &document))
        return SYS_FAILURE;
    return StoreRegisterFile(n, control, document);
}

tag_eSysErrors RemoteCmdMgr::StoreRegisterFile(int n, bool control, const QByteArray& document) {
    const char* kind = control ? "CtrlMEM" : "Frame";
    // Everything received is the document, bytes after the end tag included.
    tag_eSysErrors status = SYS_OK;
    FrameXMLData parsed(document.constData(), &status);
    if (status != SYS_OK) {
        DebugPrintf("Recv INVALID XML %s %d", kind, static_cast<int>(status));
        return status;
    }
    // A well-formed document of the other file (or of anything else) would make a register that cannot be read.
    pugi::xml_document probe;
    if (!probe.load_string(document.constData()) || std::string(probe.document_element().name()) != kind) {
        DebugPrintf("Recv INVALID XML %s %d", kind, static_cast<int>(SYS_XML_PARSE));
        return SYS_XML_PARSE;
    }
    DebugPrintf("Recv valid XML %s", kind);

    PresetMgr* registers = GetPresetMgr();
    if (registers == nullptr || !HasRecord(*registers, n))
        return SYS_NOT_FOUND;
    // The register manager writes the file: also while the document was on its way, a restore may have come to
    // wait for Restart, and then the restored file stays.
    return static_cast<tag_eSysErrors>(registers->ReplaceRegisterFile(n, control, parsed));
}

tag_eSysErrors RemoteCmdMgr::HandleSYSGETCmd(const QStringList& words, RemoteClientIF* client) {
    if (client == nullptr || !client->IsOpen() || words.size() < 2)
        return SYS_MISSING_IF;
    if (NumberWord(words, 1) != 0)
        return SYS_RANGE;
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr)
        return SYS_MISSING_IF;
    QByteArray content;
    if (!ReadWholeFile(translator->GetFileName(), &content)) {
        DebugPrintf("File does not exist %s", translator->GetFileName().c_str());
        return SYS_NOT_FOUND;
    }
    client->WriteData(content);
    return SYS_OK;
}

// Accepted and answered, but nothing is read from the client and nothing changes.
tag_eSysErrors RemoteCmdMgr::HandleSYSPUTCmd(const QStringList& words, RemoteClientIF* client) {
    if (client == nullptr || !client->IsOpen() || words.size() < 2)
        return SYS_MISSING_IF;
    if (NumberWord(words, 1) != 0)
        return SYS_RANGE;
    if (GetBusTranslator() == nullptr)
        return SYS_MISSING_IF;
    return SYS_OK;
}
