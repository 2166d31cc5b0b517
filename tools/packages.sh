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

# Makes sure the locales named (as "en_US.UTF-8") are generated: each is
# listed in /etc/locale.gen (the list that the locales package generates
# again when it is upgraded) and locale-gen runs once for those missing.
generate_locales() {
    local name missing=()
    for name in "$@"; do
        locale -a 2>/dev/null | grep -qix "${name%%.*}.utf-\?8" || missing+=("$name")
    done
    ((${#missing[@]} == 0)) && return 0
    command -v locale-gen >/dev/null || return 1
    for name in "${missing[@]}"; do
        if grep -q "^# *$name UTF-8\$" /etc/locale.gen 2>/dev/null; then
            as_root sed -i "s/^# *\($name UTF-8\)\$/\1/" /etc/locale.gen || return 1
        elif ! grep -q "^$name UTF-8\$" /etc/locale.gen 2>/dev/null; then
            printf '%s UTF-8\n' "$name" | as_root tee -a /etc/locale.gen >/dev/null || return 1
        fi
    done
    as_root locale-gen
}
