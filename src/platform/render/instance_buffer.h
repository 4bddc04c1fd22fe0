// A GL buffer of model instance records that is uploaded again only when the records differ
// from the last upload: standing scenery's records stay on the GPU from frame to frame, and
// only what moved is sent. Needs a current GL ES 3.0 context; released with the object.
#pragma once

#include <vector>

#include "platform/render/gpu_model.h"

namespace lakerace {

class InstanceBuffer {
  public:
    InstanceBuffer() = default;
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    // Points the bound vertex array's instance attributes at this buffer holding `instances`;
    // true when they had to be uploaded.
    bool bind(const std::vector<ModelInstance>& instances);

  private:
    unsigned buffer_ = 0;
    std::vector<ModelInstance> uploaded_;
};

}  // namespace lakerace
