// Feeds (device, property, value) triples to the frame root's property setter, each followed by the getter for the
// same pair, as the GUI and the remote-control commands would. The input is lines in groups of three. Nothing is
// sent: the links are never opened.
#include "FuzzFrame.h"

#include <QString>
#include <QVariant>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FrameGround& ground = fuzz::Ground();
    const std::vector<std::string> lines = fuzz::Lines(fuzz::Bytes(data, size), 24);
    for (size_t i = 0; i + 2 < lines.size(); i += 3) {
        const QString device = QString::fromLatin1(lines[i]);
        const QString property = QString::fromLatin1(lines[i + 1]);
        ground.frame.SetValue(device, property, QVariant(QString::fromLatin1(lines[i + 2])));
        QVariant value;
        ground.frame.GetValue(device, property, &value);
    }
    return 0;
}
