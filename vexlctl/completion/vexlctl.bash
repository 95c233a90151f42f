# bash completion for vexlctl: its commands and options, the setting keys of "set", the
# names of the presets and the token files of "serve". Installed as share/bash-completion/completions/vexlctl; works also
# when sourced on its own.

_vexlctl_keys="ain.gain.left ain.gain.right ain.monitor.route ain.monitor.when din.input
din.monitor.route din.monitor.when aout.source aout.adat.left aout.adat.right dout.source
dout.format config.SyncBusMaster config.SyncBusClockSource config.AnalogPlaySyncBusStart
config.AnalogRecSyncBusStart config.AnalogRecClockSource config.AnalogPlayClockSource
config.DigitalPlaySyncBusStart config.DigitalRecSyncBusStart config.DigitalPlayClockSource
config.AdatPlaySyncBusStart config.AdatRecSyncBusStart config.AdatPlaySynchronous
config.AdatRecSynchronous config.AdatPlayClockSource config.Clock1DefaultRate
config.Clock1SyncToWordClock config.Clock2DefaultRate config.Clock2SyncToAdat
config.RateConflictMessages config.DeviceConflictMessages config.WriteIsPlayCursor
config.DsLatency config.RestrictDevices config.RestrictedRate config.RestrictedSampleBytes
config.RestrictedDevice"

_vexlctl() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local command=${COMP_WORDS[1]} words="" name
    COMPREPLY=()
    if [[ $COMP_CWORD -eq 1 ]]; then
        COMPREPLY=($(compgen -W "list show set meter preset serve --help --version" -- "$cur"))
        return 0
    fi
    if [[ $prev == --card ]]; then
        COMPREPLY=($(compgen -W "1 2 3 4" -- "$cur"))
        return 0
    fi
    if [[ $command == serve && $prev =~ ^--(token|new-token)$ ]]; then
        COMPREPLY=($(compgen -f -- "$cur"))
        return 0
    fi
    case $command in
    list) words="--json --help" ;;
    show) words="--card --json --help" ;;
    meter) words="--card --once --json --help" ;;
    serve) words="--http --osc --token --new-token --osc-allow --help" ;;
    set)
        if [[ $cur == -* ]]; then
            words="--card --help"
        else
            # A key is followed by "=" and its value, without a blank between.
            COMPREPLY=($(compgen -W "$_vexlctl_keys" -S = -- "$cur"))
            compopt -o nospace 2>/dev/null
            return 0
        fi
        ;;
    preset)
        if [[ $COMP_CWORD -eq 2 ]]; then
            words="save load list delete --help"
        elif [[ $COMP_CWORD -eq 3 && ${COMP_WORDS[2]} =~ ^(save|load|delete)$ ]]; then
            # Preset names may hold blanks: each is one quoted word.
            while IFS= read -r name; do
                [[ $name == "$cur"* ]] && COMPREPLY+=("$(printf '%q' "$name")")
            done < <(vexlctl preset list 2>/dev/null)
            return 0
        fi
        ;;
    esac
    COMPREPLY=($(compgen -W "$words" -- "$cur"))
    return 0
}
complete -F _vexlctl vexlctl
