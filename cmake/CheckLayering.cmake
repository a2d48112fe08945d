# Fails when a source file under SRC/<layer> includes a header of a layer above it, in any form:
# "hall/x.h", <hall/x.h> or a relative "../hall/x.h". Also keeps the test doubles sealed: only
# the stand-in itself (host/fake) and the simulated servers (sim) include them. What the check
# cannot place fails too: an include that leaves SRC, a folder of SRC in no layer, and an include
# of a macro.
# Run as: cmake -DSRC=<src dir> -P CheckLayering.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SRC)
  message(FATAL_ERROR "CheckLayering: set SRC to the source folder")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)

set(order engine host hall cardgame plugin content sim)
# Layers each layer may include besides itself.
set(allowed_engine "")
set(allowed_host engine)
set(allowed_hall engine host)
set(allowed_cardgame engine host hall)
set(allowed_plugin engine host hall)
set(allowed_content engine host hall)
# The simulated servers sit on top; no client layer may include them.
set(allowed_sim engine host hall cardgame)

# Test doubles, as paths below SRC; they may include each other. System code reaches the host
# through host/HostObjects.h and the host's interfaces.
set(doubles "host/fake/" "sim/")

function(is_double path out)
  set(result FALSE)
  foreach(d IN LISTS doubles)
    string(FIND "${path}" "${d}" at)
    if(at EQUAL 0)
      set(result TRUE)
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

set(errors "")

# A folder of SRC in no layer would go unchecked.
file(GLOB tops LIST_DIRECTORIES true RELATIVE "${SRC}" "${SRC}/*")
foreach(top IN LISTS tops)
  if(IS_DIRECTORY "${SRC}/${top}" AND NOT top IN_LIST order)
    file(GLOB_RECURSE strays "${SRC}/${top}/*.h" "${SRC}/${top}/*.hpp" "${SRC}/${top}/*.cpp")
    foreach(f IN LISTS strays)
      string(APPEND errors "${f}: in src/${top}, a folder in no layer of the order\n")
    endforeach()
  endif()
endforeach()

foreach(layer IN LISTS order)
  file(GLOB_RECURSE files "${SRC}/${layer}/*.h" "${SRC}/${layer}/*.hpp" "${SRC}/${layer}/*.cpp")
  set(ok ${layer} ${allowed_${layer}})
  foreach(f IN LISTS files)
    file(RELATIVE_PATH self "${SRC}" "${f}")
    is_double("${self}" self_is_double)
    get_filename_component(dir "${f}" DIRECTORY)
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
        string(APPEND errors "${f}: ${line} (not a quoted or angled name, so it cannot be checked)\n")
        continue()
      endif()
      set(target "${CMAKE_MATCH_1}")
      # What the include names, as a path below SRC: relative to the file when that file exists
      # or the name starts with "./" or "../", else as written (the include root is SRC).
      if(target MATCHES "^\\.\\.?/" OR EXISTS "${dir}/${target}")
        get_filename_component(abs "${dir}/${target}" ABSOLUTE)
        string(FIND "${abs}" "${SRC}/" at)
        if(NOT at EQUAL 0)
          string(APPEND errors "${f}: ${line} (leaves src/)\n")
          continue()
        endif()
        file(RELATIVE_PATH resolved "${SRC}" "${abs}")
      else()
        set(resolved "${target}")
      endif()
      string(REGEX REPLACE "/.*" "" top "${resolved}")
      if(top STREQUAL resolved)
        continue() # a plain header name: a system or library header
      endif()
      list(FIND order "${top}" is_layer)
      if(is_layer EQUAL -1)
        if(IS_DIRECTORY "${SRC}/${top}")
          string(APPEND errors "${f}: ${line} (src/${top} is in no layer of the order)\n")
        endif()
        continue() # else a library's folder
      endif()
      list(FIND ok "${top}" is_ok)
      if(is_ok EQUAL -1)
        string(APPEND errors "${f}: ${line} (a layer above ${layer})\n")
        continue()
      endif()
      is_double("${resolved}" target_is_double)
      if(target_is_double AND NOT self_is_double)
        string(APPEND errors "${f}: ${line} (a test double; only app/ and tests/ use it)\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(errors)
  message(FATAL_ERROR "Includes of a higher layer or a test double, or that the check cannot place:\n${errors}")
endif()
