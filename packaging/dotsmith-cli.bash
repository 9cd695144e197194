# bash completion for dotsmith-cli: commands, their options, and files.
_dotsmith_cli() {
    local cur prev command
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    command=${COMP_WORDS[1]}

    if ((COMP_CWORD == 1)); then
        COMPREPLY=($(compgen -W "check show diff import export render help --help --version" -- "$cur"))
        return
    fi

    case $prev in
        --format) COMPREPLY=($(compgen -W "c gfx bdf raw" -- "$cur")); return ;;
        --layout) COMPREPLY=($(compgen -W "columns rows pages" -- "$cur")); return ;;
        --encoding) COMPREPLY=($(compgen -W "cp437 cp850 cp1252 iso-8859-1 iso-8859-2 iso-8859-5 iso-8859-7 iso-8859-15 koi8-r" -- "$cur")); return ;;
        --header) COMPREPLY=($(compgen -f -- "$cur")); return ;;
        --bit-order) COMPREPLY=($(compgen -W "msb lsb" -- "$cur")); return ;;
        --code | --range | --cell | --pixel-size | --scale | --text | --name | --baseline | --advance) return ;;
        -o | --output) COMPREPLY=($(compgen -f -- "$cur")); return ;;
    esac

    local options
    case $command in
        check) options="--strict --help" ;;
        show) options="--code --range --help" ;;
        diff) options="--help" ;;
        import) options="-o --output --force --cell --range --pixel-size --baseline --encoding --help" ;;
        export) options="-o --output --force --format --range --name --layout --bit-order --header --progmem --widths --baseline --advance --help" ;;
        render) options="-o --output --force --scale --text --range --help" ;;
        help) COMPREPLY=($(compgen -W "check show diff import export render" -- "$cur")); return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ $command == import ]]; then
        COMPREPLY=($(compgen -f -- "$cur"))
    else
        COMPREPLY=($(compgen -f -X '!*.imp' -- "$cur") $(compgen -d -- "$cur"))
    fi
}
complete -o filenames -F _dotsmith_cli dotsmith-cli
