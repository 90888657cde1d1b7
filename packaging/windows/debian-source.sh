# Sourced by the Windows library builds: unpacks Debian's source package PACKAGE at VERSION
# into ./src, once. What is missing from the source lists is added as one deb-src entry for
# bookworm, shared by every build; binary packages keep coming from the usual lists.
#   debian_source PACKAGE VERSION WHAT   (WHAT names the library in messages)
debian_source() {
    local package=$1 version=$2 what=$3
    [ -d src ] && return 0
    if ! apt-get source --download-only "$package=$version" >/dev/null 2>&1; then
        if [ "$(id -u)" -ne 0 ]; then
            echo "Cannot fetch $what's source: run as root once, or add a deb-src line for bookworm" >&2
            exit 1
        fi
        if [ ! -f /etc/apt/sources.list.d/vorka-qt-source.sources ]; then
            cat > /etc/apt/sources.list.d/vorka-qt-source.sources <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
        fi
        apt-get update -qq
        apt-get source --download-only "$package=$version" >/dev/null
    fi
    rm -rf src.tmp
    dpkg-source -x "${package}_$version.dsc" src.tmp >/dev/null
    mv src.tmp src
}
