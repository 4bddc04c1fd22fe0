// Tells the world renderer where rings were collected: it remembers where each object marked
// BurstOnRemove stood, and one that was switched off or removed while its scene lives on was
// picked up there. One whose whole scene went away was not.
#pragma once

#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/handle.h"

namespace lakerace {

class SceneManager;
class SceneObject;

class RingWatch {
  public:
    // Where rings seen before have gone since the last call; then notes the rings shown now.
    std::vector<glm::vec3> collected(const SceneManager& scenes);

  private:
    struct Seen {
        Handle<SceneObject> ring;
        Handle<SceneObject> root;  // the top of the ring's scene tree: gone with its scene
        glm::vec3 position{0.0f};
    };
    std::unordered_map<const SceneObject*, Seen> rings_;
};

}  // namespace lakerace
