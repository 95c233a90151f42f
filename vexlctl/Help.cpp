// The help texts of vexlctl and its subcommands.
#include "Commands.h"

namespace vexlctl {

namespace {

// The text for --help without a command, handed to cli::TProgramInfo below. It states the exit
// codes, 1 for a refusal or failure and 2 for bad usage, and that cards are numbered from 1.
constexpr const char* ProgramHelp =
    R"(Reads and sets the mixer of the Vexlor cards from the command line.

Commands:
  list [--json]             the cards with their devices and devnodes
  show [--card N] [--json]  every setting of each card
  set --card N KEY=VALUE... change settings of one card
  meter [--card N] [--once] [--json]
                            the levels of every device in dBFS
  preset save|load|list|delete [NAME]
                            named presets of every card's settings
  serve [--http ADDR:PORT] [--osc PORT] [--token FILE] [--osc-allow CIDR]...
                            the mixer in a browser and over OSC

  --help | --version        this text, or the program's version

Cards are numbered from 1. "vexlctl COMMAND --help" tells more about a command.

Exit codes: 0 done, 1 the driver refused or failed (or a file could not be used),
2 bad usage (an unknown command, option, key or a value the driver does not accept).
)";

// Describes "list": one entry per card with its analog and digital devices and four ADAT pairs,
// the same device set that Meter.cpp names.
constexpr const char* ListHelp = R"(usage: vexlctl list [--json]

Lists every card with its devnode and, for each of its devices (analog, digital and the
four ADAT pairs), the waveIn and waveOut device ids and names.

  --json     one JSON object: {"cards": [{"card": 1, "devnode": "0x...", "devices":
             [{"device": "analog", "in": {"id": 0, "name": "..."}, "out": {...}}, ...]}]}
)";

// Describes "show". The --card range 1 to 4 is the same limit ParsePreset uses for [card N]
// sections, and ServeHelp names this --json document as the answer to GET /api/state.
constexpr const char* ShowHelp = R"(usage: vexlctl show [--card N] [--json]

Shows the settings of every card (or of card N) as KEY = VALUE lines, the keys that
"vexlctl set" takes: the mixer, the rate measured at the digital input, and the card's block
of the driver settings record field by field, with the words it does not place as hex.

  --card N   only card N (1 to 4)
  --json     one JSON object: {"cards": [{"card": 1, "devnode": "0x...", "settings": {...}}]};
             gains as {"position": P, "dB": D}, named values as strings, numbers as numbers,
             "din.rate" in Hz (0 without lock) and "din.lock"
)";

// Describes "set". The gain ranges follow from 0.5 dB per fader step with position 192 at 0 dB:
// 108 gives (108 − 192) × 0.5 = −42.0 dB, 255 gives +31.5 dB, and −6dB is position 180.
constexpr const char* SetHelp = R"(usage: vexlctl set --card N KEY=VALUE...

Changes settings of card N (1 to 4). Every value is checked first: with any bad value
(or a key given twice) nothing is sent to the driver and the exit code is 2. When the
driver refuses a change half-way, what the command had changed is put back.

Keys and values:
  ain.gain.left, ain.gain.right
                 analog input gain: a fader position 108..255, or a gain in dB from
                 -42.0dB to +31.5dB in steps of 0.5 dB (192 = 0dB)
  ain.monitor.route, din.monitor.route
                 where the input is monitored: analog-out, digital-out
  ain.monitor.when, din.monitor.when
                 when the input is monitored: never, record, punch
  din.input      the digital input's connector: optical, electrical, cd
  aout.source    what the analog output plays: application, digital-out, analog-in,
                 digital-in, adat
  aout.adat.left, aout.adat.right
                 the ADAT input channel 1..8 played on the left/right analog output
                 when its source is adat
  dout.source    what the digital output plays: application, analog-out, analog-in,
                 digital-in
  dout.format    the digital output's format: spdif, aes-ebu

The card's driver settings, named after the fields of its block of the settings record
("vexlctl show" lists them; see docs/vexlctl.md): config.SyncBusMaster=on|off,
config.AnalogPlayClockSource=clock1|clock2|digital-in|syncbus, config.Clock1DefaultRate=
29000..105000, config.DsLatency=0..100, ... They are written like the settings dialog
writes them and refused (exit code 1) while an application uses the card.

Example: vexlctl set --card 1 ain.gain.left=-6dB aout.source=adat aout.adat.left=3
)";

// Describes "meter". The 3-second hold is TCardMeter::HoldMs (3000), an over is a read at
// FullScale or above, and "-inf" is what DecibelsFullScale shows for a peak of zero or less.
constexpr const char* MeterHelp = R"(usage: vexlctl meter [--card N] [--once] [--json]

Meters every device of every card (or of card N): analog, digital and ADAT inputs and
outputs, left and right channel, as dBFS with a peak hold of 3 seconds and the number
of reads that reached full scale (overs). On a terminal the table is refreshed in place
ten times a second until Ctrl-C.

  --card N   only card N (1 to 4)
  --once     one reading, printed as one line per card; also when the output is no
             terminal. Each value is PEAK/HOLD/OVERS, for example
             card=1 ain.L=-3.1/-3.1/0 ain.R=-24.0/-24.0/0 ... adat-out.7-8.R=-inf/-inf/0
  --json     one reading as one JSON object: {"cards": [{"card": 1, "devices": {"ain":
             {"L": {"peak": -3.1, "hold": -3.1, "overs": 0}, "R": {...}}, ...}}]};
             silence is null
)";

// Describes "preset". The folder is the one PresetFolder picks, and the name rules listed are the
// first three checks of PresetNameProblem. A damaged preset is refused with the line ParsePreset
// reports.
constexpr const char* PresetHelp = R"(usage: vexlctl preset save NAME
       vexlctl preset load NAME
       vexlctl preset list
       vexlctl preset delete NAME

Named presets hold every setting of "vexlctl set" for every card, driver settings included. They are text files
NAME.preset in $XDG_CONFIG_HOME/vexlor/presets (~/.config/vexlor/presets without it),
one [card N] section of KEY=VALUE lines per card; lines starting with "#" are comments.

  save NAME    saves the settings of every card, replacing a preset of that name
  load NAME    applies the preset to the cards it names that are installed and says
               which cards of the preset were skipped; a damaged preset is refused
               with the line that is wrong, and nothing is sent
  list         the names of the presets
  delete NAME  removes the preset

A name is a plain file name: not empty, without "/", not starting with ".".
)";

// Describes "serve". Port 0 for --http lets the system pick a free port, which the text says is
// printed at the start; the listed API paths are the ones a client can call.
constexpr const char* ServeHelp =
    R"(usage: vexlctl serve [--http ADDR:PORT] [--osc PORT] [--token FILE] [--osc-allow CIDR]...
       vexlctl serve --new-token FILE

Serves the cards to a browser (the mixer page and an HTTP API) and, with --osc, to OSC
control surfaces, until Ctrl-C. Settings are applied as "vexlctl set" applies them.

  --http ADDR:PORT  where the page and the API answer (default 127.0.0.1:8421; port 0: a
                    free port, printed at the start)
  --osc PORT        also take OSC messages on this UDP port, on the same address:
                    /vexlor/N/KEY VALUE sets, /vexlor/N/KEY answers with the value,
                    /vexlor/meters/subscribe PORT sends the meters for 60 s
  --token FILE      every request needs the token of FILE; needed for any address other
                    than the loopback one
  --new-token FILE  writes a new random token to FILE (mode 600) and ends
  --osc-allow CIDR  take OSC messages from these senders (repeatable; needed for OSC on
                    an address other than the loopback one), e.g. 192.168.1.0/24

The API: GET /api/info, GET /api/state (the document of "show --json"), POST /api/set
with {"card": N, "settings": {"KEY": "VALUE", ...}}, GET /api/meters (server-sent events,
the document of "meter --once --json" ten times a second). See docs/remote.md.
)";

} // namespace

// The program's name, its usage line and the general help, in that order.
const cli::TProgramInfo ProgramInfo{"vexlctl", "vexlctl COMMAND [OPTIONS] [ARGUMENTS]",
                                    ProgramHelp};

// Maps a command word to its help by exact, case-sensitive comparison. Any other word, an empty
// one included, gives nullptr, so a caller can tell an unknown command from a known one.
const char* HelpText(const std::string& command) {
    if (command == "list")
        return ListHelp;
    if (command == "show")
        return ShowHelp;
    if (command == "set")
        return SetHelp;
    if (command == "meter")
        return MeterHelp;
    if (command == "preset")
        return PresetHelp;
    if (command == "serve")
        return ServeHelp;
    return nullptr;
}

} // namespace vexlctl
