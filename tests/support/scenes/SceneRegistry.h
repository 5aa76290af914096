#pragma once

// The picture program's scenes, by name. Each family's file registers its own with a namespace-scope object:
//     const picture::SceneFamily kMemoryScenes(100, {{"memory-menu", memoryMenu}, ...});
// The program lists families by their order number and each family's scenes as given.
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace picture {

struct Scene {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> build;
};

class SceneFamily {
public:
    SceneFamily(int order, std::vector<Scene> scenes);
};

// Every registered scene, in listing order.
std::vector<Scene> allScenes();

} // namespace picture
