/*
 * Keeps one GL buffer of instance records and uploads only when their bytes differ from the last
 * upload.
 */
#include "platform/render/instance_buffer.h"

#include <cstring>

#include <GLES3/gl3.h>

namespace lakerace {

InstanceBuffer::~InstanceBuffer() {
    if (buffer_)
        glDeleteBuffers(1, &buffer_);
}

bool InstanceBuffer::bind(const std::vector<ModelInstance>& instances) {
    if (!buffer_)
        glGenBuffers(1, &buffer_);
    const bool same = buffer_ && instances.size() == uploaded_.size() &&
                      std::memcmp(instances.data(), uploaded_.data(),
                                  instances.size() * sizeof(ModelInstance)) == 0;
    // Done even for unchanged records, since the bound vertex array may not read this buffer yet;
    // it also binds the buffer that glBufferData fills.
    bind_instance_layout(buffer_);
    if (same)
        return false;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(ModelInstance)),
                 instances.data(), GL_DYNAMIC_DRAW);
    uploaded_ = instances;
    return true;
}

}  // namespace lakerace
