// Renders touch widgets to PNG files offscreen, so that they can be looked at beside their descriptions. The scenes
// live in one file per family under scenes/, each registering its own; this program only lists and renders them.
// Usage: zrv-gui-picture --list | zrv-gui-picture SCENE FILE.png [ZOOM] | zrv-gui-picture all DIRECTORY
//        | zrv-gui-picture --check SCENE|all
// ZOOM enlarges the picture by a whole factor, pixel for pixel, to look at edges and bevels. --check builds the
// scenes without drawing them and lists every visible text that is cut where it is drawn; it fails when there is one.

#include "gui/kit/TouchButton.h"

#include "support/GuiApplication.h"
#include "support/scenes/FitCheck.h"
#include "support/scenes/SceneRegistry.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using picture::Scene;

std::unique_ptr<QWidget> shown(const Scene& scene) {
    std::unique_ptr<QWidget> sheet = scene.build();
    sheet->show();
    QCoreApplication::processEvents();
    return sheet;
}

bool render(const Scene& scene, const QString& file, int zoom = 1) {
    std::unique_ptr<QWidget> sheet = shown(scene);
    QPixmap picture = sheet->grab();
    // A button's pop-up list is a window of its own: draw an open one onto the sheet's picture where it opened.
    for (TouchButton* button : sheet->findChildren<TouchButton*>()) {
        if (auto* list = button->popup(); list != nullptr && list->isVisible()) {
            QPainter painter(&picture);
            painter.drawPixmap(sheet->mapFromGlobal(list->pos()), list->grab());
        }
    }
    // Pop-up windows of the sheet and of its pages (keypads, pickers, message windows, the error pop-up): drawn where
    // they opened.
    for (QWidget* child : sheet->findChildren<QWidget*>()) {
        if (child->isWindow() && child->isVisible()) {
            QPainter painter(&picture);
            painter.drawPixmap(sheet->mapFromGlobal(child->pos()), child->grab());
        }
    }
    if (zoom > 1)
        picture = picture.scaled(picture.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!picture.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(file));
        return false;
    }
    std::printf("%s\n", qUtf8Printable(file));
    return true;
}

// Prints the cut texts of the scene, one a line; false when there is one.
bool check(const Scene& scene) {
    const QStringList faults = picture::cutTexts(shown(scene).get());
    for (const QString& fault : faults)
        std::printf("%s: %s\n", scene.name, qUtf8Printable(fault));
    return faults.isEmpty();
}

} // namespace

int main(int argc, char** argv) {
    ensureGuiApplication();
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (what == QLatin1String("--list") || argc < 3) {
        for (const Scene& scene : picture::allScenes())
            std::printf("%s\n", scene.name);
        return argc < 3 && what != QLatin1String("--list") ? 2 : 0;
    }
    const QString target = QString::fromLocal8Bit(argv[2]);
    if (what == QLatin1String("--check")) {
        bool ok = true;
        bool found = false;
        for (const Scene& scene : picture::allScenes()) {
            if (target == QLatin1String("all") || target == QLatin1String(scene.name)) {
                found = true;
                ok = check(scene) && ok;
            }
        }
        if (!found) {
            std::fprintf(stderr, "no scene %s (try --list)\n", qUtf8Printable(target));
            return 2;
        }
        return ok ? 0 : 1;
    }
    if (what == QLatin1String("all")) {
        QDir().mkpath(target);
        bool ok = true;
        for (const Scene& scene : picture::allScenes())
            ok = render(scene, QDir(target).filePath(QString::fromLatin1(scene.name) + ".png")) && ok;
        return ok ? 0 : 1;
    }
    for (const Scene& scene : picture::allScenes()) {
        if (what == QLatin1String(scene.name))
            return render(scene, target, argc > 3 ? std::atoi(argv[3]) : 1) ? 0 : 1;
    }
    std::fprintf(stderr, "no scene %s (try --list)\n", qUtf8Printable(what));
    return 2;
}
