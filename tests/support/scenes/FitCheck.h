#pragma once

// The fit check of the picture program: every visible caption of a scene, as it is drawn, inside the room its
// widget gives it.
#include <QString>
#include <QStringList>

class QWidget;

namespace picture {

// One line per visible text that is cut where it is drawn (a text shortened with "…" counts as fitting): its
// widget, the text, the size it takes and the room it has.
QStringList cutTexts(QWidget* sheet);

} // namespace picture
