# Shell functions shared by run.sh and test.sh for installing Debian packages.
# Sourced, not run.

# Is the package installed? A name without ":arch" means this machine's own
# architecture (or an architecture-independent package).
is_installed() {
    local pkg=$1 native status
    if [[ $pkg == *:* ]]; then
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null) == installed ]]
    else
        native=$(dpkg --print-architecture)
        status=$(dpkg-query -W -f='${Architecture} ${db:Status-Status}\n' "$pkg" 2>/dev/null) || return 1
        grep -Eq "^($native|all) installed\$" <<<"$status"
    fi
}

# Runs a command as root: directly when we are root, else through sudo
# (without asking for a password when nobody is there to type it).
as_root() {
    if ((EUID == 0)); then
        "$@"
    elif command -v sudo >/dev/null; then
        if [[ -t 0 ]]; then sudo "$@"; else sudo -n "$@"; fi
    else
        return 1
    fi
}
