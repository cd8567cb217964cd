# Builds the interface into DIST from a private copy of ui/ in WORK, so that several build
# folders never run npm in the same node_modules. npm ci runs only when the lockfile changed.
# Usage: cmake -DSOURCE=<repo>/ui -DWORK=<dir> -DDIST=<dir> [-DNODE_BIN_DIR=<dir>] -P build_ui.cmake
# NODE_BIN_DIR (a newer Node than the system's, see scripts/node.sh) goes first on PATH, so npm
# and every tool it starts run on that node.
foreach(var SOURCE WORK DIST)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "build_ui.cmake needs -D${var}=…")
  endif()
endforeach()

if(NODE_BIN_DIR)
  set(ENV{PATH} "${NODE_BIN_DIR}:$ENV{PATH}")
endif()
find_program(NPM npm HINTS ${NODE_BIN_DIR} REQUIRED)
file(MAKE_DIRECTORY ${WORK})

file(SHA256 ${SOURCE}/package-lock.json lock_hash)
set(stamp ${WORK}/node_modules/.ozlyn-lock-hash)
set(installed_hash "")
if(EXISTS ${stamp})
  file(READ ${stamp} installed_hash)
endif()
if(NOT installed_hash STREQUAL lock_hash)
  file(COPY ${SOURCE}/package.json ${SOURCE}/package-lock.json DESTINATION ${WORK})
  execute_process(COMMAND ${NPM} ci --no-audit --no-fund --prefer-offline
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE npm_result)
  if(NOT npm_result EQUAL 0)
    message(FATAL_ERROR "npm ci failed in ${WORK}")
  endif()
  file(WRITE ${stamp} ${lock_hash})
endif()

file(REMOVE_RECURSE ${WORK}/src ${WORK}/public)
file(COPY ${SOURCE}/src DESTINATION ${WORK})
if(EXISTS ${SOURCE}/public)
  file(COPY ${SOURCE}/public DESTINATION ${WORK})
endif()
file(COPY ${SOURCE}/index.html ${SOURCE}/vite.config.ts ${SOURCE}/tsconfig.json
     DESTINATION ${WORK})

execute_process(COMMAND ${NPM} exec --offline -- tsc --noEmit
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE tsc_result)
if(NOT tsc_result EQUAL 0)
  message(FATAL_ERROR "the interface does not type-check")
endif()
file(REMOVE_RECURSE ${DIST})
execute_process(COMMAND ${NPM} exec --offline -- vite build --logLevel warn --emptyOutDir
                        --outDir ${DIST}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE vite_result)
if(NOT vite_result EQUAL 0)
  message(FATAL_ERROR "vite build failed")
endif()
