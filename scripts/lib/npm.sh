# The npm packages of web/package.json, as web/package-lock.json pins them, for the scripts that
# run in a browser. Source it (after packages.sh), then:
#   liftconv_install_node                 installs node and npm where either command is missing
#   liftconv_npm_packages FOLDER          installs the pinned packages in FOLDER/node_modules
# `npm ci` runs no package's install script (none may download anything: the browser and Java
# are Debian's) and runs again only when the lock file changed.

liftconv_install_node() {
  # Node.js and npm may come from elsewhere than Debian (a newer Node.js with its own npm, which
  # Debian's npm package would conflict with): only a missing command is installed.
  local missing=()
  command -v node >/dev/null 2>&1 || missing+=(nodejs)
  command -v npm >/dev/null 2>&1 || missing+=(npm)
  [ "${#missing[@]}" -eq 0 ] || liftconv_install_missing "${missing[@]}"
}

liftconv_npm_packages() {
  local folder=$1 web
  web="$(dirname "${BASH_SOURCE[0]}")/../../web"
  liftconv_install_node
  if [ -d "$folder/node_modules" ] && cmp -s "$web/package-lock.json" "$folder/package-lock.json"; then
    return 0
  fi
  mkdir -p "$folder"
  cp "$web/package.json" "$web/package-lock.json" "$folder/"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --prefix "$folder" --ignore-scripts --no-audit \
    --no-fund >/dev/null
}
