# The title's link addresses are build configuration: blank by default, so a
# build ships no address nobody chose. Each is written into a generated header
# as a C++ string, escaped so no value can break out of its literal.
set(BRINDLECOVE_MORE_GAMES_URL "" CACHE STRING "The maker's page in the phone store (the title's More Games button)")
set(BRINDLECOVE_MORE_GAMES_URL_IOS "" CACHE STRING "The maker's page in the other phone store (kept, never opened)")
set(BRINDLECOVE_DISCORD_URL "" CACHE STRING "The maker's community chat invitation (the title's chat button)")
set(BRINDLECOVE_COMMUNITY_DISCORD_URL "" CACHE STRING "A community chat invitation (kept, never opened)")
set(BRINDLECOVE_FEEDBACK_URL "" CACHE STRING "The web feedback form (the title's feedback button)")

foreach(name MORE_GAMES_URL MORE_GAMES_URL_IOS DISCORD_URL COMMUNITY_DISCORD_URL FEEDBACK_URL)
    set(value "${BRINDLECOVE_${name}}")
    if(NOT value STREQUAL "" AND NOT value MATCHES "^[Hh][Tt][Tt][Pp][Ss]?://[^/?#]")
        message(WARNING "BRINDLECOVE_${name} is not an http or https address; its button stays hidden")
    endif()
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "\n" "\\n" value "${value}")
    set(LINK_${name} "${value}")
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/cmake/LinkAddresses.h.in ${CMAKE_BINARY_DIR}/generated/LinkAddresses.h @ONLY)
