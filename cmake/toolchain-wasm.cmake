# WebAssembly (wasm32-wasi) with Debian's clang-19, lld-19, its wasm32 libc++
# and wasi-libc. Modules end in .wasm and run under Node's WASI
# (script/wasi-run.mjs), or in a page that provides the WASI imports. The C
# library there computes the binary128 powl, expl and logl in double precision
# only, so the formulas use double-double (h2oprops/correlations/extended.h).
# The libc++ is built without exceptions: so is everything here.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_SYSROOT /usr)
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-warnings ${CMAKE_CURRENT_LIST_DIR}/../script/wasi-run.mjs)
