# Unity builds: each target compiles its sources in batches of 16 files, so
# the big headers (the JSON library, the standard library) are parsed once a
# batch instead of once a file. SLOTDRIFT_UNITY_BUILD=OFF builds file by file.
#
# A file whose file-local helpers share a name with another file's of the same
# target (two anonymous-namespace functions both called Play, say) cannot join
# a batch; sd_unity_skip lists them, each compiled on its own. A new clash
# shows as a redefinition or ambiguity error that names both files: rename the
# helper, or add the file here.

option(SLOTDRIFT_UNITY_BUILD "Compile each target's sources in batches (faster builds)" ON)
set(CMAKE_UNITY_BUILD ${SLOTDRIFT_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
# g++ takes a batched .cpp for a header and warns that a test fixture in an
# anonymous namespace gives its tests internal linkage, which is what it is.
if(SLOTDRIFT_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()

# sd_unity_skip(<folder of the target's CMakeLists.txt> <file>...), files
# relative to the top of the source tree. Called once every folder is added.
function(sd_unity_skip dir)
  set(files)
  foreach(f ${ARGN})
    list(APPEND files ${CMAKE_SOURCE_DIR}/${f})
  endforeach()
  set_source_files_properties(${files} DIRECTORY ${CMAKE_SOURCE_DIR}/${dir}
                              PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

function(sd_unity_skips)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  sd_unity_skip(src/engine/canvas src/engine/canvas/Canvas.cpp src/engine/canvas/Sprite.cpp
                src/engine/canvas/Material.cpp)
  sd_unity_skip(src/engine/scene src/engine/scene/ParticleRenderer.cpp)
  sd_unity_skip(src/gameplay src/gameplay/MainGamePanel.cpp src/gameplay/MainManager.cpp)
  sd_unity_skip(src/economy/popups src/economy/popups/UICongrats_61.cpp src/economy/popups/UIDiamondMore_61.cpp
                src/economy/popups/UIMorePieces_61.cpp)
  sd_unity_skip(src/screens/extra src/screens/extra/UIGift2_61.cpp)
  sd_unity_skip(src/platform/headless src/platform/headless/CheckLevels.cpp)
  if(SLOTDRIFT_BUILD_TESTS)
    sd_unity_skip(tests/tween tests/tween/TweenTimingTest.cpp)
  endif()
  if(SLOTDRIFT_BUILD_BENCH)
    sd_unity_skip(bench bench/GameplayBench.cpp)
  endif()
endfunction()
