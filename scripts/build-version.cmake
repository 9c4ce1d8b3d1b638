# Writes the build-version record ("build_version.txt", one JSON object) that
# the game's version label reads. Run at every build with
#   -DOUT=<file> -DVERSION=<x.y.z> -DPLATFORM=<system name>
# The store's build number follows the version (1.2.3 -> 10203), so the one
# project version decides both. The file is only rewritten when its text
# changes, at most once a minute.
string(TIMESTAMP stamp "%Y-%m-%d %H:%M" UTC)
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.([0-9]+)" _ "${VERSION}")
if(CMAKE_MATCH_COUNT EQUAL 3)
    math(EXPR code "${CMAKE_MATCH_1} * 10000 + ${CMAKE_MATCH_2} * 100 + ${CMAKE_MATCH_3}")
else()
    set(code 0)
endif()
set(text "{\n    \"version\": \"${VERSION}\",\n    \"platform\": \"${PLATFORM}\",\n    \"androidBundleCode\": ${code},\n    \"timestamp\": \"${stamp}\"\n}\n")
set(old "")
if(EXISTS "${OUT}")
    file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${OUT}" "${text}")
endif()
