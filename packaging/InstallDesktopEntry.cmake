# Runs at install time (see cmake/Packaging.cmake). The desktop entry must name the
# folders where the program and the course really end up, and those are known only at
# install time: `cmake --install --prefix` and CPack both choose the prefix then.
#
# In: VELNOR_APP_ID, VELNOR_DESKTOP_TEMPLATE, VELNOR_BINDIR, VELNOR_DATADIR, VELNOR_WORK_DIR.

cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE prefix)
cmake_path(ABSOLUTE_PATH VELNOR_BINDIR BASE_DIRECTORY "${prefix}" NORMALIZE OUTPUT_VARIABLE bindir)
cmake_path(ABSOLUTE_PATH VELNOR_DATADIR BASE_DIRECTORY "${prefix}" NORMALIZE OUTPUT_VARIABLE datadir)
cmake_path(APPEND datadir velnor course OUTPUT_VARIABLE course_dir)
cmake_path(APPEND bindir velnor OUTPUT_VARIABLE program)

# Escapes for a desktop entry value of type string.
function(velnor_desktop_string text out)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    string(REPLACE "\t" "\\t" text "${text}")
    string(REPLACE "\r" "\\r" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

velnor_desktop_string("${course_dir}" VELNOR_COURSE_DIR)

# Exec: a plain path stays as it is; any other is quoted, its reserved characters
# escaped for the quoting rule first and for the string rule after.
if(program MATCHES "^[A-Za-z0-9/._+,:@-]+$")
    set(VELNOR_EXEC "${program}")
else()
    set(exec "${program}")
    string(REPLACE "\\" "\\\\" exec "${exec}")
    string(REPLACE "\"" "\\\"" exec "${exec}")
    string(REPLACE "`" "\\`" exec "${exec}")
    string(REPLACE "$" "\\$" exec "${exec}")
    velnor_desktop_string("${exec}" exec)
    string(REPLACE "%" "%%" exec "${exec}")
    set(VELNOR_EXEC "\"${exec}\"")
endif()

# A private folder per install, so that two installs from one build tree do not meet.
string(RANDOM LENGTH 12 token)
set(staging "${VELNOR_WORK_DIR}/desktop-entry-${token}")
configure_file("${VELNOR_DESKTOP_TEMPLATE}" "${staging}/${VELNOR_APP_ID}.desktop" @ONLY)
file(INSTALL DESTINATION "${datadir}/applications" TYPE FILE FILES "${staging}/${VELNOR_APP_ID}.desktop")
file(REMOVE_RECURSE "${staging}")
