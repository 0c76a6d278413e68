#!/usr/bin/env bash
# Only platform/desktop touches the clock, files, sockets, the window or the environment. That is
# what lets the whole app run in a test, on virtual time.
source "$(dirname "$0")/common.sh"

readonly HEADERS='fstream|filesystem|iostream|thread|future|unistd\.h|fcntl\.h|dirent\.h|spawn\.h'\
'|netdb\.h|httplib\.h|(sys|netinet|arpa|curl)/.*|SDL.*'
readonly CALLS='fopen|freopen|popen|getenv|setenv|putenv|clock_gettime|gettimeofday|localtime(_r)?'\
'|u?sleep|nanosleep|luaL_(loadfilex?|dofile|openlibs)'
readonly OTHERS='\bstd::(time|clock|system|rename|random_device)\b|\btime\((nullptr|NULL|0)\)'\
'|_clock::now\b|\.(load|save)_file\('

sources "${GAME_FOLDERS[@]}" | grep -vE '^(platform/desktop/|shell/main\.cpp$)' |
  refuse "Only platform/desktop may reach the system" \
    "^#include <($HEADERS)>|^(?!\s*//).*(\b($CALLS)\(|$OTHERS)"
