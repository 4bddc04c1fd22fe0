// Whether two cars touch, judged on the ground from their footprints (a car 1.8 m wide and
// 4.2 m long, centred on its object), each grown by `margin` m all round: what the race lab
// counts as contact and the driving tests forbid.
#pragma once

namespace lakerace {

class SceneObject;

bool cars_touch(const SceneObject& a, const SceneObject& b, float margin = 0.075f);

}  // namespace lakerace
