/*
 * Implements the bounded copy of a stored name into a caller's character buffer.
 */
#include "model/ConnectorInput.h"

#include <cstring>

int CopyEdidName(const std::string& name, char* out, std::size_t size) {
    if (out == nullptr || size == 0)
        return SYS_NULL_ARGUMENT;
    // With size 20, 19 characters fit whole and 20 are cut to 19; the zero test above keeps size -
    // 1 from wrapping.
    const std::size_t length = name.size() < size ? name.size() : size - 1;
    std::memcpy(out, name.data(), length);
    out[length] = '\0';
    return SYS_OK;
}
