# Feeds CheckLayering.cmake small source trees: a clean one must pass, and each tree with one
# bad include (every include form, a test double reached from system code, a sub-folder above its
# own inside engine or hall, and the forms the check cannot place) must fail naming the file; so
# must a listed upward include that no longer exists. Run as: cmake -DCHECK=<CheckLayering.cmake> -DWORK=<scratch dir> -P CheckLayeringTest.cmake
function(write_clean_tree root)
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/engine/base/A.h" "#include <vector>\n#include \"engine/base/B.h\"\n#include \"B.h\"\n")
  file(WRITE "${root}/engine/base/B.h" "#pragma once\n")
  file(WRITE "${root}/host/Y.h" "#include \"engine/base/A.h\"\n#include <engine/base/B.h>\n")
  file(WRITE "${root}/host/fake/Fake.h" "#include \"host/Y.h\"\n#include \"host/fake/Other.h\"\n")
  file(WRITE "${root}/host/fake/Other.h" "#pragma once\n")
  file(WRITE "${root}/hall/X.cpp" "#include \"host/Y.h\"\n#include \"../host/Y.h\"\n#include <nlohmann/json.hpp>\n")
  file(WRITE "${root}/cardgame/Z.h" "#include \"hall/X.h\"\n")
  file(WRITE "${root}/sim/S.cpp" "#include \"host/fake/Fake.h\"\n#include \"cardgame/Z.h\"\n")
  # Sub-folders in order: down and within a folder pass, and so does a listed upward include.
  file(WRITE "${root}/engine/nodes/N.h" "#include \"engine/base/B.h\"\n#include \"engine/nodes/Other.h\"\n")
  file(WRITE "${root}/hall/common/C.h" "#pragma once\n")
  file(WRITE "${root}/hall/ui/U.h" "#include \"hall/common/C.h\"\n#include \"../common/C.h\"\n#include \"engine/nodes/N.h\"\n")
  file(WRITE "${root}/hall/X.h" "#include \"hall/ui/U.h\"\n")
  file(WRITE "${root}/hall/common/Known.cpp" "#include \"hall/ui/U.h\"\n")
  file(WRITE "${upward}" "# listed\n\nhall/common/Known.cpp -> hall/ui/U.h\n")
endfunction()

function(run_check root out_result out_text)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DSRC=${root}" "-DUPWARD_INCLUDES=${upward}" -P "${CHECK}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE text)
  set(${out_result} "${result}" PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

set(failures "")
set(root "${WORK}/layering-tree")
set(upward "${WORK}/layering-upward.txt")

write_clean_tree("${root}")
run_check("${root}" result text)
if(NOT result EQUAL 0)
  string(APPEND failures "the clean tree was refused:\n${text}\n")
endif()

# file below the tree | its content [| a second file | its content]
set(cases
  "hall/Quoted.cpp|#include \"cardgame/Z.h\""
  "hall/ui/Relative.cpp|#include \"../../cardgame/Z.h\""
  "host/Angle.h|#include <hall/X.h>"
  "engine/base/Spaced.h|  #  include   <host/Y.h>"
  "hall/Fake.cpp|#include \"host/fake/Fake.h\""
  "cardgame/RelativeFake.cpp|#include \"../host/fake/Fake.h\""
  "hall/Sim.cpp|#include <sim/S.h>"
  "hall/LeavesSrc.cpp|#include \"../../tests/support/X.h\""
  "hall/Unordered.cpp|#include \"extra/E.h\"|extra/E.h|#pragma once"
  "extra/Stray.h|#include \"engine/base/B.h\""
  "engine/base/Macro.h|#include SOME_HEADER"
  "engine/base/Up.h|#include \"engine/nodes/N.h\""
  "hall/common/RelativeUp.cpp|#include \"../ui/U.h\""
  "hall/ui/AngleUp.cpp|#include <hall/init/I.h>"
  "hall/common/ToLayerRoot.cpp|#include \"hall/X.h\""
  "hall/extra/Stray.h|#include \"hall/common/C.h\""
)
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  write_clean_tree("${root}")
  file(WRITE "${root}/${file}" "${line}\n")
  list(LENGTH parts n)
  if(n EQUAL 4)
    list(GET parts 2 other)
    list(GET parts 3 other_line)
    file(WRITE "${root}/${other}" "${other_line}\n")
  endif()
  run_check("${root}" result text)
  if(result EQUAL 0)
    string(APPEND failures "not caught: ${file}: ${line}\n")
  elseif(NOT text MATCHES "${file}")
    string(APPEND failures "caught without naming ${file}:\n${text}\n")
  endif()
endforeach()

# A listed upward include that is gone fails, naming the line.
write_clean_tree("${root}")
file(APPEND "${upward}" "hall/common/Gone.cpp -> hall/ui/U.h\n")
run_check("${root}" result text)
if(result EQUAL 0)
  string(APPEND failures "a stale upward include was not caught\n")
elseif(NOT text MATCHES "hall/common/Gone.cpp")
  string(APPEND failures "a stale upward include was caught without naming it:\n${text}\n")
endif()
file(REMOVE_RECURSE "${root}")
file(REMOVE "${upward}")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
list(LENGTH cases count)
message(STATUS "the clean tree passed; ${count} trees with a bad include were refused")
