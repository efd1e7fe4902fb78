# cmake --install of kelvkb on Linux, and so the Debian package's files: the binary, the
# udev rule and the systemd units in the system's folders (relative to the prefix, which
# udev and systemd read under /usr and /usr/local alike), the man page kelvkb(1), the
# bash completion and the licence.
include(GNUInstallDirs)
set(KELVKB_UDEV_RULES_DIR lib/udev/rules.d CACHE STRING "udev rules folder, from the prefix")
set(KELVKB_SYSTEMD_UNIT_DIR lib/systemd/system CACHE STRING
  "systemd system units folder, from the prefix")

install(TARGETS kelvkb RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT kelvkb)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/70-kelvkb.rules
  DESTINATION ${KELVKB_UDEV_RULES_DIR} COMPONENT kelvkb)

# The services run the binary where it is installed, both in one sandbox.
set(KELVKB_BINARY ${CMAKE_INSTALL_FULL_BINDIR}/kelvkb)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS linux/systemd/sandbox.conf)
file(READ linux/systemd/sandbox.conf KELVKB_SANDBOX)
set(KELVKB_UNIT_DIR ${CMAKE_CURRENT_BINARY_DIR}/systemd)
configure_file(linux/systemd/kelvkb.service.in ${KELVKB_UNIT_DIR}/kelvkb.service @ONLY)
configure_file(linux/systemd/kelvkb-react.service.in ${KELVKB_UNIT_DIR}/kelvkb-react.service
  @ONLY)
configure_file(linux/systemd/kelvkb-resume.service ${KELVKB_UNIT_DIR}/kelvkb-resume.service
  COPYONLY)
install(FILES ${KELVKB_UNIT_DIR}/kelvkb.service ${KELVKB_UNIT_DIR}/kelvkb-react.service
  ${KELVKB_UNIT_DIR}/kelvkb-resume.service
  DESTINATION ${KELVKB_SYSTEMD_UNIT_DIR} COMPONENT kelvkb)

# Man pages are installed compressed, reproducibly (no name or time in the header).
set(man_page ${CMAKE_CURRENT_BINARY_DIR}/kelvkb.1.gz)
add_custom_command(OUTPUT ${man_page}
  COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/linux/kelvkb.1 > ${man_page}
  DEPENDS linux/kelvkb.1 VERBATIM)
add_custom_target(kelvkb_man ALL DEPENDS ${man_page})
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT kelvkb)

install(FILES linux/kelvkb.bash-completion RENAME kelvkb
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT kelvkb)

# The licence, as Debian's machine-readable copyright file: its years from the first
# release to the build's (SOURCE_DATE_EPOCH, when set, for a reproducible build).
string(TIMESTAMP build_year "%Y" UTC)
set(copyright_years 2026)
if(build_year GREATER 2026)
  set(copyright_years 2026-${build_year})
endif()
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "\n$" "" licence "${licence}")
string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " licence "${licence}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: kelvkb\n\n"
  "Files: *\nCopyright: ${copyright_years} the NUV authors\nLicense: Expat\n ${licence}\n")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kelvkb COMPONENT kelvkb)
