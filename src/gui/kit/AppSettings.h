#pragma once

#include <QColor>
#include <QFont>
#include <QSettings>
#include <QString>
#include <QStringList>

// The appearance settings file (INI, user scope). At every start it writes the built-in default of every key it
// knows, so the file always documents the current defaults and hand edits do not survive a restart; widgets then
// read their keys when they are built.
class AppSettings : public QSettings {
public:
    AppSettings(const QString& organization, const QString& application);
    ~AppSettings() override;
    AppSettings(const AppSettings&) = delete;
    AppSettings& operator=(const AppSettings&) = delete;

    // Writes every default in order, with fonts scaled by the font scale, and saves the file.
    void LoadFont();

    double fontScale() const { return m_fontScale; }

    // Every key LoadFont writes, in the order it writes them.
    static QStringList defaultKeys();

    // A colour key as a widget reads it: the stored colour, else a colour named by the stored text, else invalid.
    static QColor colorValue(const QString& key);
    // A font key as a widget reads it: the stored font, else the default font, as a screen font.
    static QFont fontValue(const QString& key);

    // The fixed 800x600 layout was drawn for fonts rendered at 72 dpi, one point to one pixel, whatever the display
    // reports. A font sized in points becomes the same number of pixels; one sized in pixels stays as it is.
    static QFont screenFont(QFont font);
    // The size of `font` as a screen font, in pixels.
    static int fontPixels(const QFont& font);
    // `font` as a screen font, `pixels` larger (smaller when negative), at least one pixel.
    static QFont resizedFont(const QFont& font, int pixels);
    // `font` as a screen font with its size times `factor`, rounded, from 1 to 1000 pixels (unchanged for a NaN or
    // infinite factor).
    static QFont scaledFont(const QFont& font, double factor);

private:
    double m_fontScale = 1.1;
};

// The one settings object of the program ("Orvel", "ZRV"), built on first use. Tests call
// QSettings::setPath for the INI format and user scope before the first use.
AppSettings& Settings();
