# Each library offers its own folder to those that link it, and nothing else: the build keeps a
# folder per code folder that holds only a link to it, and that is the library's include root.
# So `#include "window/grid_view/value_grid.h"` compiles only in a target that links the window library,
# and the layers hold by the build, not by habit.
function(tarvel_include_root target folder)
    set(root "${PROJECT_BINARY_DIR}/include-roots/${folder}")
    if(NOT EXISTS "${root}/${folder}")
        file(MAKE_DIRECTORY "${root}")
        file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC "${root}")
endfunction()
