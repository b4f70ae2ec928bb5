# Unity builds: each target compiles its sources in batches of 16 files, so
# the big headers (the standard library, the JSON library where it is used)
# are parsed once a batch instead of once a file. SLOTDRIFT_UNITY_BUILD=OFF
# builds file by file.
#
# Every file of a target may share a batch with any other, so file-local
# helpers (anonymous namespace, static) need names of their own within the
# target, and a helper two files need alike belongs in a shared header. A clash
# shows as a redefinition or ambiguity error naming both files: rename the
# helper or share it. sd_unity_skips can compile a file on its own instead
# (no file needs it now).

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
  # sd_unity_skip(src/<folder> src/<folder>/File.cpp) for a file that must compile alone.
endfunction()
