#include "support/scenes/SceneRegistry.h"

#include <map>
#include <utility>

namespace picture {
namespace {

// Built on first use, so that families registering from any file's static objects find it ready.
std::multimap<int, std::vector<Scene>>& sceneFamilies() {
    static std::multimap<int, std::vector<Scene>> families;
    return families;
}

} // namespace

SceneFamily::SceneFamily(int order, std::vector<Scene> scenes) {
    sceneFamilies().emplace(order, std::move(scenes));
}

std::vector<Scene> allScenes() {
    std::vector<Scene> all;
    for (const auto& [order, scenes] : sceneFamilies())
        all.insert(all.end(), scenes.begin(), scenes.end());
    return all;
}

} // namespace picture
