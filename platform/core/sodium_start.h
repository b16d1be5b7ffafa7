#pragma once

#include "platform/core/errors.h"

#include <sodium.h>

namespace quvex {

/// Comes before any use of libsodium, and may be repeated.
inline void startSodium()
{
    if (sodium_init() < 0)
        throw Error("无法初始化加密库");
}

} // namespace quvex
