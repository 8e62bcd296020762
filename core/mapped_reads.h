#pragma once

// Reads of a file's bytes through a mapping of it. A file that another program cuts short while
// it is mapped leaves pages with no bytes behind them, and touching one raises SIGBUS; a guarded
// read turns that into a failed read the caller can report.

#include <type_traits>

namespace tarvel {

// Runs `read(context)`; false when it touched mapped bytes that the file no longer holds, and
// then it was stopped where it touched them. The process's handler for SIGBUS is installed on
// the first call. `read` must hold nothing that needs destroying: it is left without unwinding.
bool readMappedBytes(void (*read)(void*), void* context);

template <typename Read> bool readMappedBytes(Read&& read)
{
    using Function = std::remove_reference_t<Read>;
    return readMappedBytes([](void* context) { (*static_cast<Function*>(context))(); },
                           const_cast<void*>(static_cast<const void*>(&read)));
}

} // namespace tarvel
