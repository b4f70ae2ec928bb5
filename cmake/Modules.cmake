# sd_module(<name> [DEPS <module>...] [LIBS <target>...])
# One static library per source folder, named sd_<name>, from the folder's
# .cpp files (header-only folders become INTERFACE libraries). Include paths
# are rooted at src/, so code includes "engine/core/Engine.h", "app/App_61.h".
function(sd_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(deps)
  foreach(d ${M_DEPS})
    list(APPEND deps sd_${d})
  endforeach()
  if(sources)
    add_library(sd_${name} STATIC ${sources})
    target_include_directories(sd_${name} PUBLIC ${SLOTDRIFT_SRC_DIR})
    target_link_libraries(sd_${name} PUBLIC ${deps} ${M_LIBS})
  else()
    add_library(sd_${name} INTERFACE)
    target_include_directories(sd_${name} INTERFACE ${SLOTDRIFT_SRC_DIR})
    target_link_libraries(sd_${name} INTERFACE ${deps} ${M_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY SD_MODULES sd_${name})
endfunction()

# sd_test(<folder> [LINKS <module>...])
# A GoogleTest program test_<folder> from tests/<folder>/*.cpp, linked against
# the named modules only (so one subsystem's tests build without the others).
function(sd_test folder)
  cmake_parse_arguments(T "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(links)
  foreach(l ${T_LINKS})
    list(APPEND links sd_${l})
  endforeach()
  add_executable(test_${folder} ${sources})
  target_link_libraries(test_${folder} PRIVATE ${links} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(test_${folder} PRIVATE ${SLOTDRIFT_TESTS_DIR})
  target_compile_definitions(test_${folder} PRIVATE
    SLOTDRIFT_TEST_DIR="${SLOTDRIFT_TESTS_DIR}"
    SLOTDRIFT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(test_${folder} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${folder})
endfunction()
