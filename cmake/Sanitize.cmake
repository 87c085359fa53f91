# Sanitized builds of our own code and tests, and the libFuzzer targets.
#
#   -DVELNOR_SANITIZE=address,undefined   AddressSanitizer + UndefinedBehaviorSanitizer
#   -DVELNOR_SANITIZE=thread              ThreadSanitizer
#   -DVELNOR_FUZZ=ON                      fuzz/ targets (clang only; address,undefined unless
#                                         VELNOR_SANITIZE says otherwise)
#
# Every report stops the program at once: nothing recovers, and the tests run with
# halt_on_error (VELNOR_SANITIZE_ENVIRONMENT, and VELNOR_SANITIZE_GUI_ENVIRONMENT for tests
# that load Qt WebEngine; tests/CMakeLists.txt sets them on each test).
# Only our targets are instrumented (velnor_strict); Qt, Chromium and the course's example
# programs are not.

set(VELNOR_SANITIZE "" CACHE STRING "Sanitizers for our code and tests: empty, address,undefined or thread")
option(VELNOR_FUZZ "Build the libFuzzer targets in fuzz/ (needs clang)" OFF)

set(velnor_sanitizers ${VELNOR_SANITIZE})
string(REPLACE "," ";" velnor_sanitizers "${velnor_sanitizers}")
if(VELNOR_FUZZ AND NOT velnor_sanitizers)
    set(velnor_sanitizers address undefined)
endif()
foreach(s IN LISTS velnor_sanitizers)
    if(NOT s MATCHES "^(address|undefined|thread)$")
        message(FATAL_ERROR "VELNOR_SANITIZE: unknown sanitizer '${s}' (address, undefined or thread)")
    endif()
endforeach()
if("thread" IN_LIST velnor_sanitizers AND "address" IN_LIST velnor_sanitizers)
    message(FATAL_ERROR "VELNOR_SANITIZE: thread and address cannot be combined")
endif()
if(VELNOR_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VELNOR_FUZZ needs clang's libFuzzer: configure with CC=clang-14 CXX=clang++-14")
endif()

set(velnor_sanitize_compile "")
set(velnor_sanitize_link "")
set(VELNOR_SANITIZE_ENVIRONMENT "")
set(VELNOR_SANITIZE_GUI_ENVIRONMENT "")
if(velnor_sanitizers)
    string(REPLACE ";" "," velnor_sanitize_list "${velnor_sanitizers}")
    set(velnor_sanitize_compile -fsanitize=${velnor_sanitize_list} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    set(velnor_sanitize_link -fsanitize=${velnor_sanitize_list})
    set(asan_options halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1)
    if("address" IN_LIST velnor_sanitizers)
        list(APPEND VELNOR_SANITIZE_ENVIRONMENT "ASAN_OPTIONS=${asan_options}"
             "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan-suppressions.txt:print_suppressions=0")
        # Tests that load Qt WebEngine: Chromium inside it deletes some of its own objects
        # with a size other than the one they were made with, and keeps memory until exit
        # that no suppression can single out (its stacks end at its first frame, and some
        # start in code it maps itself). Only those two checks are off there; the unit
        # tests hold our own code to both.
        string(REPLACE "detect_leaks=1" "detect_leaks=0" asan_gui_options ${asan_options})
        list(APPEND VELNOR_SANITIZE_GUI_ENVIRONMENT "ASAN_OPTIONS=${asan_gui_options}:new_delete_type_mismatch=0")
    endif()
    if("undefined" IN_LIST velnor_sanitizers)
        list(APPEND VELNOR_SANITIZE_ENVIRONMENT "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
        list(APPEND VELNOR_SANITIZE_GUI_ENVIRONMENT "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
    endif()
    if("thread" IN_LIST velnor_sanitizers)
        list(APPEND VELNOR_SANITIZE_ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1")
        list(APPEND VELNOR_SANITIZE_GUI_ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1")
    endif()
endif()
if(VELNOR_FUZZ)
    # Coverage feedback for libFuzzer in everything the fuzz targets call; the targets
    # themselves link the fuzzer's main (fuzz/CMakeLists.txt).
    list(APPEND velnor_sanitize_compile -fsanitize=fuzzer-no-link)
endif()

# Instruments one of our targets with the chosen sanitizers.
function(velnor_sanitized target)
    if(velnor_sanitize_compile)
        target_compile_options(${target} PRIVATE ${velnor_sanitize_compile})
        target_link_options(${target} PRIVATE ${velnor_sanitize_link})
    endif()
endfunction()
