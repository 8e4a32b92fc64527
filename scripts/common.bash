# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts (sourced, not run).

# The recordings have Polish names ("Lampa wisi NAD DUŻYM pudełkiem.wav"), which
# CPack's archive step cannot read without a UTF-8 locale. A fresh Debian root,
# a container or an ssh session may have no locale at all, or LANG=C: those get
# C.UTF-8, which every Debian has. A UTF-8 locale the user chose stays.
if [ "$(LC_ALL=${LC_ALL:-} locale charmap 2>/dev/null)" != UTF-8 ]; then
  export LC_ALL=C.UTF-8
fi

# check_build_folder FOLDER: a build folder (or a file in it) that belongs to
# another user, usually root after a build run through sudo, cannot be built
# in; say so plainly rather than let the build fail on a log it cannot write.
check_build_folder() {
  local folder=$1 foreign
  [ -e "$folder" ] || return 0
  foreign=$(find "$folder" ! -user "$(id -u)" -print -quit 2>/dev/null)
  if [ -n "$foreign" ] || [ ! -w "$folder" ]; then
    {
      echo "The build folder $folder holds files of another user ($(stat -c %U -- "${foreign:-$folder}")),"
      echo "so you ($(id -un)) cannot build in it. It was probably made by a build run as root."
      echo "Remove it and build again as yourself:"
      echo "    sudo rm -rf -- $(realpath -- "$folder")"
    } >&2
    exit 1
  fi
}
