# Run by cmake --install: writes the desktop menu entry of dist/ with the installed command's
# full path in its Exec key (KES_DESKTOP_SOURCE, KES_BINDIR and KES_DATADIR are set before), then
# updates the prefix's caches of file types and entries, so that a file manager opens a project
# file with the program. A staged install (DESTDIR) leaves the caches to the package's own steps.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(command "${prefix}/${KES_BINDIR}/kestrova")
# The path is quoted only where it holds a character that must be: xdg-open outside a known
# desktop takes the command's first word as it stands, quotes and all, and can run no quoted
# command (nor any with a blank) itself; it then hands the file to mimeopen, which reads the
# entry by its rules, where that is installed.
set(reserved FALSE)
foreach(c " " "\t" "\n" "\"" "'" "\\" ">" "<" "~" "|" "&" ";" "$" "*" "?" "#" "(" ")" "`")
  string(FIND "${command}" "${c}" at)
  if(at GREATER -1)
    set(reserved TRUE)
  endif()
endforeach()
# A percent sign is written twice, quoted or not: one alone begins a field code.
string(REPLACE "%" "%%" command "${command}")
if(reserved)
  # A quoted Exec argument: backslash, quote, backquote and dollar sign take a backslash; then,
  # as in every string of the entry, each backslash is written twice.
  string(REPLACE "\\" "\\\\" command "${command}")
  string(REPLACE "\"" "\\\"" command "${command}")
  string(REPLACE "`" "\\`" command "${command}")
  string(REPLACE "$" "\\$" command "${command}")
  string(REPLACE "\\" "\\\\" command "${command}")
  set(command "\"${command}\"")
  # One line among the install's own, no warning's call stack: nothing failed.
  message(STATUS "The menu entry quotes the path of ${prefix}: outside a known desktop xdg-open opens projects "
                 "with it through mimeopen (libfile-mimeinfo-perl) only.")
endif()
file(READ "${KES_DESKTOP_SOURCE}" entry)
string(REPLACE "Exec=kestrova " "Exec=${command} " entry "${entry}")
set(target "$ENV{DESTDIR}${prefix}/${KES_DATADIR}/applications/kestrova.desktop")
message(STATUS "Installing: ${target}")
file(WRITE "${target}" "${entry}")

if("$ENV{DESTDIR}" STREQUAL "")
  # Without the tools (shared-mime-info, desktop-file-utils) the files are in place all the
  # same; the desktop finds them once its caches are next updated.
  find_program(KES_UPDATE_MIME update-mime-database)
  find_program(KES_UPDATE_DESKTOP update-desktop-database)
  if(KES_UPDATE_MIME)
    execute_process(COMMAND "${KES_UPDATE_MIME}" "${prefix}/${KES_DATADIR}/mime")
  endif()
  if(KES_UPDATE_DESKTOP)
    execute_process(COMMAND "${KES_UPDATE_DESKTOP}" "${prefix}/${KES_DATADIR}/applications")
  endif()
endif()
