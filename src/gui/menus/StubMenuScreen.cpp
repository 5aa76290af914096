/*
 * Turns a record of texts into a placeholder page, setting the texts and the under-construction
 * flag before createControls runs.
 */
#include "gui/menus/StubMenuScreen.h"

StubMenuScreen::StubMenuScreen(QWidget* parent, const PageTexts& texts) : MenuScreen(parent) {
    title = QString::fromLatin1(getMenuScreen(texts.title));
    menuButtonText = QString::fromLatin1(texts.caption);
    pagePrompt = QString::fromLatin1(texts.prompt);
    setObjectName(QString::fromLatin1(texts.objectName));
    underConstruction = true;
    createControls();
}
