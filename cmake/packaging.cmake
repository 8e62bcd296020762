# A Debian package of both programs; its dependencies are read off the binaries. Its copyright
# file and changelog stand in resources/debian; the changelog's version is the project's.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvel)
set(CPACK_PACKAGE_VENDOR "Tarvel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor of the QV values of kart track files")
# Debian shows the description as it stands: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION [=[
Tarvel reads the track length from a kart track's header file (.trk) and the
QV block of its model file (.3do) into a grid in whole metres, and writes
edited values back in place or exports them to a .qv text file.
.
tarvel_cell edits one cell at a time; tarvel_block adds an entry panel and
copy and paste of blocks through the clipboard; tarvel-qv reads, exports and
imports the same values from the command line.]=])
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tarvel maintainers <maintainers@tarvel.example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
