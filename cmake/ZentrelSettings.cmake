# The values the program is built with that the behaviour leaves open: web addresses, e-mail and
# notices. One place; each can be set on the cmake command line (-DZENTREL_HOME_PAGE=...).
# They reach the code through the generated header "build_settings.h" (target
# zentrel_build_settings).

set(ZENTREL_GAME_SITE "https://www.pogo.com" CACHE STRING
    "Scheme and host of the game site (the Rooms menu opens its Battleship rooms)")
set(ZENTREL_HOME_PAGE "https://zentrel.example" CACHE STRING "The maker's home page")
set(ZENTREL_HOME_SHORT "zentrel.example" CACHE STRING "The home page's address in short form")
set(ZENTREL_SUPPORT_EMAIL "support@zentrel.example" CACHE STRING "The maker's support e-mail address")
set(ZENTREL_CONTACT_PAGE "${ZENTREL_HOME_PAGE}/contact-support.php" CACHE STRING
    "The contact page of the maker's site")
set(ZENTREL_FORUM_PAGE "${ZENTREL_HOME_PAGE}/forum" CACHE STRING "The maker's web site (Website)")
set(ZENTREL_FEATURE_PAGE "${ZENTREL_HOME_PAGE}/request-a-feature" CACHE STRING
    "Where a feature request is written (Request a feature)")
set(ZENTREL_RIGHTS_NOTICE "Copyright (C) 2026 the Zentrel developers. All rights reserved." CACHE STRING
    "The rights notice of the About box")
set(ZENTREL_VERSION_TEXT "3.5" CACHE STRING "The version shown to the user")
# The About box's two notices. "\\xAE" reaches the C++ header as the escape of the registered
# sign (character 0xAE of the 8-bit character set the notices are shown in); a character that is
# not a hex digit must follow it.
set(ZENTREL_LEGAL_WARNING "Warning: this program is protected by copyright law.  Reproducing or \
distributing it, or any part of it, without the permission of its authors is not allowed." CACHE STRING
    "The legal warning of the About box")
set(ZENTREL_TRADEMARK_NOTICE "Pogo\\xAE is a registered trademark, and Battleship a trademark, of \
their respective owners.  Zentrel is an independent playing assistant: it is not made, sponsored \
or endorsed by the owners of the game or of the Pogo site." CACHE STRING
    "The trademark notice of the About box")

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
    ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)
add_library(zentrel_build_settings INTERFACE)
target_include_directories(zentrel_build_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
