# Feeds CheckLayering.cmake small source trees: a clean one must pass, and each tree with one
# bad include (every include form, a test double reached from system code, and the forms the check
# cannot place) must fail naming the file. Run as: cmake -DCHECK=<CheckLayering.cmake> -DWORK=<scratch dir> -P CheckLayeringTest.cmake
function(write_clean_tree root)
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/engine/base/A.h" "#include <vector>\n#include \"engine/base/B.h\"\n#include \"B.h\"\n")
  file(WRITE "${root}/engine/base/B.h" "#pragma once\n")
  file(WRITE "${root}/host/Y.h" "#include \"engine/base/A.h\"\n#include <engine/base/B.h>\n")
  file(WRITE "${root}/host/fake/Fake.h" "#include \"host/Y.h\"\n#include \"host/fake/Other.h\"\n")
  file(WRITE "${root}/host/fake/Other.h" "#pragma once\n")
  file(WRITE "${root}/host/Host.h" "#include \"host/fake/Fake.h\"\n")
  file(WRITE "${root}/hall/X.cpp" "#include \"host/Y.h\"\n#include \"../host/Y.h\"\n#include <nlohmann/json.hpp>\n")
  file(WRITE "${root}/cardgame/Z.h" "#include \"hall/X.h\"\n")
  file(WRITE "${root}/sim/S.cpp" "#include \"host/fake/Fake.h\"\n#include \"cardgame/Z.h\"\n")
endfunction()

function(run_check root out_result out_text)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DSRC=${root}" -P "${CHECK}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE text)
  set(${out_result} "${result}" PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

set(failures "")
set(root "${WORK}/layering-tree")

write_clean_tree("${root}")
run_check("${root}" result text)
if(NOT result EQUAL 0)
  string(APPEND failures "the clean tree was refused:\n${text}\n")
endif()

# file below the tree | its content [| a second file | its content]
set(cases
  "hall/Quoted.cpp|#include \"cardgame/Z.h\""
  "hall/sub/Relative.cpp|#include \"../../cardgame/Z.h\""
  "host/Angle.h|#include <hall/X.h>"
  "engine/base/Spaced.h|  #  include   <host/Y.h>"
  "hall/Fake.cpp|#include \"host/fake/Fake.h\""
  "cardgame/RelativeFake.cpp|#include \"../host/fake/Fake.h\""
  "hall/Sim.cpp|#include <sim/S.h>"
  "hall/OldHost.cpp|#include \"host/Host.h\""
  "hall/LeavesSrc.cpp|#include \"../../tests/support/X.h\""
  "hall/Unordered.cpp|#include \"extra/E.h\"|extra/E.h|#pragma once"
  "extra/Stray.h|#include \"engine/base/B.h\""
  "engine/base/Macro.h|#include SOME_HEADER"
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
file(REMOVE_RECURSE "${root}")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
list(LENGTH cases count)
message(STATUS "the clean tree passed; ${count} trees with a bad include were refused")
