# Sourced by the scripts that give a display session a Wine prefix of its own.
# copy_wine_prefix TEMPLATE COPY: copies a prefix made ready earlier in hard links, as Windows'
# system files take hundreds of megabytes and no program changes them, with real copies of the
# registry files, which Wine rewrites.
copy_wine_prefix() {
  cp -al "$1" "$2"
  for registry in "$1"/*.reg; do
    cp --remove-destination "$registry" "$2/"
  done
}
