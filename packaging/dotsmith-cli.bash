# bash completion for dotsmith-cli: commands, their options and option
# values (as --opt VALUE and --opt=VALUE), and file names, spaces included.

# COMPREPLY from words, or from a compgen call, one candidate a line.
_dotsmith_cli_words() {
    mapfile -t COMPREPLY < <(compgen -W "$1" -- "$2")
}
_dotsmith_cli_files() {  # the word, then a glob the files must match (or none)
    compopt -o filenames 2>/dev/null
    if [[ -n ${2:-} ]]; then
        local extglob
        extglob=$(shopt -p extglob)  # the pattern may be *.@(a|b); the shell's own setting stays
        shopt -s extglob
        mapfile -t COMPREPLY < <(compgen -f -X "!$2" -- "$1"; compgen -d -- "$1")
        eval "$extglob"
    else
        mapfile -t COMPREPLY < <(compgen -f -- "$1")
    fi
}

# Completes the value of option for the word cur; false when option takes none.
_dotsmith_cli_value() {
    local option=$1 cur=$2
    case $option in
        --format) _dotsmith_cli_words "c gfx bdf raw pbasic u8g2 u8x8 lvgl lvgl-bin sheet hex vlw" "$cur" ;;
        --layout) _dotsmith_cli_words "columns rows pages" "$cur" ;;
        --bit-order) _dotsmith_cli_words "msb lsb" "$cur" ;;
        --encoding)
            _dotsmith_cli_words "cp437 cp850 cp1252 iso-8859-1 iso-8859-2 iso-8859-3 iso-8859-4 iso-8859-5 iso-8859-6 iso-8859-7 iso-8859-8 iso-8859-9 iso-8859-10 iso-8859-11 iso-8859-13 iso-8859-14 iso-8859-15 iso-8859-16 koi8-r" "$cur" ;;
        -o | --output | --header | --chars-from | --into | --strings) _dotsmith_cli_files "$cur" ;;
        --bpp) _dotsmith_cli_words "1 2 4 8" "$cur" ;;
        --code | --range | --cell | --pixel-size | --scale | --text | --name | --baseline | \
        --advance | --space | --label | --max-bytes | --first | --offset | --chars | --map | --width | --gap | --columns | --threshold)
            COMPREPLY=() ;;
        *) return 1 ;;
    esac
}

_dotsmith_cli() {
    local cur prev command
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    command=${COMP_WORDS[1]}
    COMPREPLY=()

    if ((COMP_CWORD == 1)); then
        _dotsmith_cli_words "check show diff info import export render compose help --help --version" "$cur"
        return
    fi
    # --opt=VALUE, whether or not bash split the word at the '='.
    if [[ $cur == --*=* ]]; then
        _dotsmith_cli_value "${cur%%=*}" "${cur#*=}" || return
        COMPREPLY=("${COMPREPLY[@]/#/${cur%%=*}=}")  # the reply replaces the whole word
        return
    fi
    if [[ $cur == "=" ]]; then
        _dotsmith_cli_value "$prev" "" && return
    elif [[ $prev == "=" ]] && ((COMP_CWORD >= 3)); then
        _dotsmith_cli_value "${COMP_WORDS[COMP_CWORD-2]}" "$cur" && return
    fi
    _dotsmith_cli_value "$prev" "$cur" && return

    local options
    case $command in
        check) options="--strict --max-bytes --strings --width --format --encoding --help" ;;
        info) options="--threshold --help" ;;
        show) options="--code --range --cell --layout --bit-order --first --name --offset --help" ;;
        diff) options="--help" ;;
        import) options="-o --output --force --cell --range --chars --chars-from --map --into --scale --gap --columns --threshold --pixel-size --baseline --encoding --layout --bit-order --first --name --offset --bpp --no-kerning --help" ;;
        export) options="-o --output --force --format --range --name --layout --bit-order --header --progmem --widths --baseline --advance --space --label --scale --plain --threshold --bpp --no-kerning --compress --chars --chars-from --encoding --pixel-size --help" ;;
        render) options="-o --output --force --scale --plain --text --range --cell --layout --bit-order --first --name --offset --help" ;;
        compose) options="-o --output --force --range --chars --chars-from --encoding --draw-accents --help" ;;
        help) _dotsmith_cli_words "check show diff info import export render compose" "$cur"; return ;;
    esac
    if [[ $cur == -* ]]; then
        _dotsmith_cli_words "$options" "$cur"
    elif [[ $command == import ]]; then
        _dotsmith_cli_files "$cur"
    elif [[ $command == show || $command == render ]]; then
        _dotsmith_cli_files "$cur"  # any font: image maps, source, raw bytes
    else
        _dotsmith_cli_files "$cur" "*.@(imp|bdf|hex)"  # image maps, and fonts as they are
    fi
}
complete -F _dotsmith_cli dotsmith-cli
