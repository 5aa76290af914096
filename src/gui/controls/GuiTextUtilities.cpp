/*
 * Cuts the text after every eighth character without regard to words: "ABCDEFGHIJ" becomes
 * "ABCDEFGH" and "IJ", and empty text stays empty.
 */
#include "gui/controls/GuiTextUtilities.h"

namespace GuiTextUtilities {

QString createWrappedTextFromEightCharString(const QString& text) {
    constexpr int kLineLength = 8;
    QString wrapped;
    for (qsizetype start = 0; start < text.size(); start += kLineLength) {
        if (!wrapped.isEmpty())
            wrapped += QLatin1Char('\n');
        wrapped += text.mid(start, kLineLength);
    }
    return wrapped;
}

} // namespace GuiTextUtilities
