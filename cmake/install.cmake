# Installation of the property library for other CMake projects:
#
#   cmake --install build --prefix DIR
#
# puts the headers under DIR/include/h2oprops (so that "h2oprops/solver/x.h"
# resolves as it does in this tree), the library under DIR/lib and
# a package under DIR/lib/cmake/h2oprops, after which a project writes
#
#   find_package(h2oprops REQUIRED)
#   target_link_libraries(app PRIVATE h2oprops::h2oprops)

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(H2O_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/h2oprops)

set_target_properties(h2oprops_core PROPERTIES EXPORT_NAME h2oprops)
# The headers need C++20 (defaulted comparisons); consumers inherit that.
target_compile_features(h2oprops_core PUBLIC cxx_std_20)

install(TARGETS h2oprops_core
  EXPORT h2opropsTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

foreach(folder correlations solver)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/h2oprops/${folder}/
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/h2oprops/${folder}
    FILES_MATCHING PATTERN "*.h")
endforeach()

install(EXPORT h2opropsTargets
  NAMESPACE h2oprops::
  DESTINATION ${H2O_PACKAGE_DIR})

file(WRITE ${PROJECT_BINARY_DIR}/h2opropsConfig.cmake.in [=[
@PACKAGE_INIT@
include("${CMAKE_CURRENT_LIST_DIR}/h2opropsTargets.cmake")
check_required_components(h2oprops)
]=])
configure_package_config_file(
  ${PROJECT_BINARY_DIR}/h2opropsConfig.cmake.in
  ${PROJECT_BINARY_DIR}/h2opropsConfig.cmake
  INSTALL_DESTINATION ${H2O_PACKAGE_DIR})
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/h2opropsConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/h2opropsConfig.cmake
  ${PROJECT_BINARY_DIR}/h2opropsConfigVersion.cmake
  DESTINATION ${H2O_PACKAGE_DIR})

# The umbrella header; the table machinery, the precision helpers and the slope
# functions are installed because headers include them, but are not part of the
# interface.
install(FILES ${PROJECT_SOURCE_DIR}/h2oprops/h2oprops.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/h2oprops)

# pkg-config, for consumers built by make or Meson:
#   c++ -std=c++20 app.cpp $(pkg-config --cflags --libs h2oprops)
# The C++ library is named by its path: libh2oprops.so beside it is the C
# interface, which -lh2oprops would find first.
set(H2O_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
set(H2O_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
# A library built with the sanitizers needs their runtime in every program.
list(JOIN H2O_SANITIZER_FLAGS " " H2O_PC_LINK_FLAGS)
if(H2O_PC_LINK_FLAGS)
  string(PREPEND H2O_PC_LINK_FLAGS " ")
endif()
file(WRITE ${PROJECT_BINARY_DIR}/h2oprops.pc.in [=[
prefix=${pcfiledir}/../..
includedir=${prefix}/@H2O_PC_INCLUDEDIR@
libdir=${prefix}/@H2O_PC_LIBDIR@

Name: h2oprops
Description: Properties of water and steam from compact curve fits
Version: @PROJECT_VERSION@
Cflags: -I${includedir} -std=c++20
Libs: ${libdir}/libh2oprops.a@H2O_PC_LINK_FLAGS@
]=])
configure_file(${PROJECT_BINARY_DIR}/h2oprops.pc.in ${PROJECT_BINARY_DIR}/h2oprops.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/h2oprops.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The two programs and their manual pages:
#   DIR/bin/h2oprops, DIR/bin/h2oprops-eval, DIR/share/man/man1/*.1
install(TARGETS h2oprops RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/man/h2oprops.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(TARGET h2oprops-eval)
  install(TARGETS h2oprops-eval RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/docs/man/h2oprops-eval.1
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The C interface: <h2oprops/capi.h>, libh2oprops.so.1 beside the static
# library, its own pkg-config file and the target h2oprops::c,
#   cc app.c $(pkg-config --cflags --libs h2oprops-c)
# The link line carries the library's folder as the run path, so the program
# runs where the package was installed without LD_LIBRARY_PATH.
if(TARGET h2oprops_c)
  set_target_properties(h2oprops_c PROPERTIES EXPORT_NAME c)
  install(TARGETS h2oprops_c EXPORT h2opropsTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/h2oprops/capi.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/h2oprops)
  file(WRITE ${PROJECT_BINARY_DIR}/h2oprops-c.pc.in [=[
prefix=${pcfiledir}/../..
includedir=${prefix}/@H2O_PC_INCLUDEDIR@
libdir=${prefix}/@H2O_PC_LIBDIR@

Name: h2oprops-c
Description: Properties of water and steam from compact curve fits, the C interface
Version: @PROJECT_VERSION@
Cflags: -I${includedir}
Libs: -L${libdir} -Wl,-rpath,${libdir} -lh2oprops@H2O_PC_LINK_FLAGS@
]=])
  configure_file(${PROJECT_BINARY_DIR}/h2oprops-c.pc.in ${PROJECT_BINARY_DIR}/h2oprops-c.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/h2oprops-c.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()
