# ReadStat for MinGW-w64, built from Debian's own readstat source: a static library of only its
# common parts and its SPSS reader and writer, compiled against our iconv
# (system/win32_iconv/iconv.h, as MinGW has none), once per machine into a cache folder outside
# the work tree. Sourced by scripts/build-windows.sh; mingw_readstat_prefix prints the folder,
# building it first when it is missing, and fails when it cannot:
#   ${TIRAL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tiral}/readstat-<version>-mingw-<key>
# The key covers the Debian source version (that of the host's libreadstat-dev, so both builds
# have the same ReadStat), the compiler and its options, the parts compiled, the iconv header and
# the versions of MinGW: a change of any of them builds a new ReadStat beside the old one. It is
# built in a temporary folder and renamed into place only when it built completely.

# The common parts and the .sav files'. The .zsav reader and writer need zlib, which Debian has
# for MinGW only as a further package: TIRAL neither reads nor writes compressed .zsav files, so
# they and the portable (.por) files stay out.
mingw_readstat_sources=('src/*.c' 'src/spss/readstat_sav*.c' 'src/spss/readstat_spss*.c')

mingw_readstat_cc=x86_64-w64-mingw32-gcc-posix
mingw_readstat_ar=x86_64-w64-mingw32-ar
# No _FILE_OFFSET_BITS: off_t is a field of readstat.h's structures, and the project reads them
# with MinGW's own off_t.
mingw_readstat_cflags=(-O2 -std=gnu99)

mingw_readstat_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
mingw_readstat_iconv_header=$mingw_readstat_root/system/win32_iconv/iconv.h

# The package versions the build depends on, one per line.
mingw_readstat_package_versions() {
  dpkg-query -W -f='${Package} ${Version}\n' gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev \
    binutils-mingw-w64-x86-64
}

mingw_readstat_prefix() {
  local source_version upstream key cache prefix
  source_version=$(dpkg-query -W -f='${source:Version}' libreadstat-dev) || return 1
  upstream=${source_version%-*}
  key=$({
    echo "$source_version"
    printf '%s\n' "${mingw_readstat_sources[@]}" "$mingw_readstat_cc" "${mingw_readstat_cflags[@]}"
    sha256sum <"$mingw_readstat_iconv_header"
    mingw_readstat_package_versions
  } | sha256sum | cut -c1-16)
  cache=${TIRAL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tiral}
  prefix=$cache/readstat-$upstream-mingw-$key
  mkdir -p "$cache" || return 1
  {
    flock 9 || return 1
    if [ ! -f "$prefix/lib/libreadstat.a" ]; then
      mingw_readstat_build "$source_version" "$prefix" >&2 || return 1
    fi
  } 9>>"$cache/readstat.lock"
  echo "$prefix"
}

# Every step is checked by hand: the caller may test this function's status, which turns the
# shell's errexit off for all of it.
mingw_readstat_build() {
  local source_version=$1 prefix=$2 work started
  started=$(date +%s)
  echo "Building ReadStat $source_version for MinGW-w64 into $prefix (once per machine)"
  if ! apt-cache showsrc readstat 2>/dev/null | grep -qx "Version: $source_version" &&
    declare -F mingw_qt_add_source_entry >/dev/null; then
    # The deb-src entry that scripts/lib/mingw-qt.sh adds for Qt serves ReadStat as well.
    mingw_qt_add_source_entry || return 1
  fi
  work=$(mktemp -d "$prefix.partial.XXXXXX") || return 1
  (
    trap "rm -rf '$work'" EXIT
    cd "$work" || exit 1
    if ! apt-get source --download-only -qq "readstat=$source_version" ||
      ! dpkg-source --quiet -x ./*.dsc source; then
      echo "No source of Debian's readstat $source_version to be had" >&2
      exit 1
    fi
    mingw_readstat_compile source prefix || exit 1
    {
      echo "Debian source readstat $source_version, built $(date -u +%FT%TZ)" \
        "in $(($(date +%s) - started)) s"
      mingw_readstat_package_versions
      printf '%s\n' "${mingw_readstat_sources[@]}" "${mingw_readstat_cflags[@]}"
    } >prefix/tiral-build.txt && mv prefix "$prefix"
  ) || return 1
  echo "ReadStat for MinGW-w64 ready after $(($(date +%s) - started)) s"
}

# Compiles the parts of the unpacked source folder SOURCE into the folder PREFIX:
# lib/libreadstat.a, include/readstat.h and ReadStat's copyright and licence, which must go along
# with every program that links it. Works in the current folder.
mingw_readstat_compile() {
  local source=$1 prefix=$2 pattern file object objects=()
  mkdir -p iconv objects "$prefix/include" "$prefix/lib" "$prefix/share/readstat" &&
    cp "$mingw_readstat_iconv_header" iconv/iconv.h || return 1
  for pattern in "${mingw_readstat_sources[@]}"; do
    for file in "$source"/$pattern; do
      [ -f "$file" ] || { echo "No ReadStat source $source/$pattern" >&2; return 1; }
      object=objects/$(basename "$file" .c).o
      nice -n 10 "$mingw_readstat_cc" "${mingw_readstat_cflags[@]}" -I"$source/src" -Iiconv \
        -c "$file" -o "$object" || return 1
      objects+=("$object")
    done
  done
  "$mingw_readstat_ar" rcs "$prefix/lib/libreadstat.a" "${objects[@]}" &&
    cp "$source/src/readstat.h" "$prefix/include/" &&
    cp "$source/debian/copyright" "$prefix/share/readstat/copyright"
}
