# Cross-builds the Windows programs with mingw-w64 and runs them under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The -posix compilers: the -win32 ones of GCC 12 have no std::mutex or
# std::thread, and GoogleTest needs them.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Without it the programs need the compiler's libstdc++, libgcc and
# winpthread DLLs, and Wine ends them with code 53 and no message.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Each build keeps its own Wine prefix, so that tests never touch the
# user's ~/.wine and a fresh build starts from a fresh Windows.
get_filename_component(_daxie_wine_run "${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run" ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${_daxie_wine_run};--prefix;${CMAKE_BINARY_DIR}/wine-prefix")
