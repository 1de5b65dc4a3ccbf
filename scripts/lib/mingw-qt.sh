# Qt for MinGW-w64, built from Debian's own qt6-base source: static, with only the modules and
# plugins the window needs, once per machine into a cache folder outside the work tree.
# Sourced by scripts/build-windows.sh; mingw_qt_prefix prints the folder, building it first when
# it is missing:
#   ${TIRAL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tiral}/qt-<version>-mingw-<key>
# The key covers the Debian source version, the configure options, the toolchain file and the
# versions of MinGW and of the host's Qt (whose moc and rcc the cross build uses): a change of
# any of them builds a new Qt beside the old one. Qt is built in a temporary folder and renamed
# into place only when it built and installed completely.

# Qt Core, Gui, Widgets and Test with the windows platform plugin and the Windows Vista style;
# every other module and the image format plugins off, the third-party libraries bundled.
# Direct2D stays on: without it the windows plugin links against a DirectWrite font database
# that was never compiled. Debian's tarball has no wintab (tablet events) and its patch turns
# androiddeployqt on for cross builds.
mingw_qt_options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  -DFEATURE_pkg_config=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF -DFEATURE_system_jpeg=OFF
  -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_dbus=OFF -DFEATURE_icu=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
  -DFEATURE_zstd=OFF -DFEATURE_tabletevent=OFF -DFEATURE_androiddeployqt=OFF
  -DFEATURE_windeployqt=OFF -DFEATURE_direct2d=ON -DFEATURE_direct2d1_1=OFF
)

mingw_qt_toolchain=cmake/mingw-w64-x86_64.cmake

# The apt sources entry for Debian's source packages, beside the one the host's Qt came from.
mingw_qt_source_list=/etc/apt/sources.list.d/tiral-debian-source.sources

# The package versions the build depends on, one per line.
mingw_qt_package_versions() {
  dpkg-query -W -f='${Package} ${Version}\n' qt6-base-dev qt6-base-dev-tools \
    g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
}

mingw_qt_prefix() {
  local source_version upstream key cache prefix
  source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
  upstream=${source_version%%+*}
  # Comments in the toolchain file do not change the build.
  key=$({
    echo "$source_version"
    printf '%s\n' "${mingw_qt_options[@]}"
    grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' "$mingw_qt_toolchain"
    mingw_qt_package_versions
  } | sha256sum | cut -c1-16)
  cache=${TIRAL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tiral}
  prefix=$cache/qt-$upstream-mingw-$key
  mkdir -p "$cache"
  {
    flock 9
    if [ ! -f "$prefix/lib/cmake/Qt6/qt.toolchain.cmake" ]; then
      mingw_qt_build "$source_version" "$cache" "$prefix" "$key" >&2
    fi
  } 9>>"$cache/qt.lock"
  echo "$prefix"
}

# Makes Debian's source packages known to apt: a deb-src entry for every deb entry of the
# archive the host's Qt came from, with the same suites, components and keyring.
mingw_qt_add_source_entry() {
  local archive sudo_cmd=()
  archive=$(apt-cache policy qt6-base-dev |
    awk '/^ \*\*\*/ { mine = 1; next } mine && $2 ~ /^(https?|file):/ { print $2; exit }')
  if [ -z "$archive" ]; then
    echo "No archive offers the host's qt6-base-dev; add a deb-src entry for it by hand." >&2
    return 1
  fi
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Adding a deb-src entry for $archive: $mingw_qt_source_list"
  {
    # Entries in the deb822 form: every stanza of type deb naming the archive.
    for file in /etc/apt/sources.list.d/*.sources; do
      [ -f "$file" ] && [ "$file" != "$mingw_qt_source_list" ] || continue
      awk -v archive="$archive" '
        function flush() {
          if (stanza != "" && binary && named && !disabled) printf "%s\n", stanza
          stanza = ""; binary = named = disabled = 0
        }
        /^[[:space:]]*$/ { flush(); next }
        /^#/ { next }
        /^Types:/ { binary = ($0 ~ /[[:space:]]deb([[:space:]]|$)/); $0 = "Types: deb-src" }
        /^URIs:/ { for (i = 2; i <= NF; i++) if ($i == archive || $i == archive "/") named = 1 }
        /^Enabled:[[:space:]]*no/ { disabled = 1 }
        { stanza = stanza $0 "\n" }
        END { flush() }' "$file"
    done
    # Entries in the one-line form become stanzas too.
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      awk -v archive="$archive" '
        $1 == "deb" {
          options = ""; i = 2
          if ($2 ~ /^\[/) { while ($i !~ /\]$/) { options = options " " $i; i++ }
                            options = options " " $i; i++ }
          if ($i != archive && $i != archive "/") next
          printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $i, $(i + 1)
          for (j = i + 2; j <= NF; j++) printf " %s", $j
          printf "\n"
          if (match(options, /signed-by=[^] ]+/))
            printf "Signed-By: %s\n", substr(options, RSTART + 10, RLENGTH - 10)
          printf "\n"
        }'
  } | "${sudo_cmd[@]}" tee "$mingw_qt_source_list" >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
}

mingw_qt_build() {
  local source_version=$1 cache=$2 prefix=$3 key=$4 work toolchain started
  started=$(date +%s)
  echo "Building Qt $source_version for MinGW-w64 into $prefix (once per machine, 15-40 min)"
  if ! apt-cache showsrc qt6-base 2>/dev/null | grep -qx "Version: $source_version"; then
    mingw_qt_add_source_entry
  fi
  # Qt records the toolchain file's path: its copy lives in the cache, named by the key.
  toolchain=$cache/toolchains/mingw-w64-x86_64-$key.cmake
  mkdir -p "$cache/toolchains"
  cp "$mingw_qt_toolchain" "$toolchain"

  work=$(mktemp -d "$prefix.partial.XXXXXX")
  (
    trap "rm -rf '$work'" EXIT
    cd "$work"
    apt-get source --download-only -qq "qt6-base=$source_version"
    dpkg-source --quiet -x ./*.dsc source
    cmake -S source -B build -G Ninja -Wno-dev --log-level=WARNING \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$work/prefix" \
      "${mingw_qt_options[@]}"
    nice -n 10 cmake --build build --parallel "$(nproc 2>/dev/null || echo 2)"
    cmake --install build >/dev/null
    {
      echo "Debian source qt6-base $source_version, built $(date -u +%FT%TZ)" \
        "in $(($(date +%s) - started)) s"
      mingw_qt_package_versions
      printf '%s\n' "${mingw_qt_options[@]}"
    } >prefix/tiral-build.txt
    mv prefix "$prefix"
  )
  echo "Qt for MinGW-w64 ready after $(($(date +%s) - started)) s"
}
