# SPDX-License-Identifier: MIT
# One set of sources for every platform. Where the browser build needs another version of a
# file, it sits in a web/ folder beside it under the same name (engine/core/WorkerThreads.cpp
# and engine/core/web/WorkerThreads.cpp): the browser build takes the web/ file instead of
# its twin, every other build leaves the web/ folders out.
#   splatform_platform_files(LIST_VAR)   the list of sources, for this platform
function(splatform_platform_files list_var)
  set(files ${${list_var}})
  set(web_files ${files})
  list(FILTER web_files INCLUDE REGEX "/web/[^/]+$")
  list(FILTER files EXCLUDE REGEX "/web/[^/]+$")
  if(EMSCRIPTEN)
    foreach(web_file IN LISTS web_files)
      string(REGEX REPLACE "/web/([^/]+)$" "/\\1" twin "${web_file}")
      list(REMOVE_ITEM files "${twin}")
    endforeach()
    list(APPEND files ${web_files})
  endif()
  set(${list_var} ${files} PARENT_SCOPE)
endfunction()
