#!/usr/bin/env bash
# Runs the substitute host on one named case and checks its exit status and output exactly.
# Usage: lookup_cases.sh LOOKUP CASE
set -uo pipefail
lookup=$1
case_name=$2
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# Reports on standard error, so that a failure inside $(...) is told too; the caller then stops.
fail() {
  {
    echo "FAILED: $*"
    echo "--- stderr:"
    cat "$err"
  } >&2
  exit 1
}

# What run puts before lookup: a command that changes its environment.
in_environment=()

# run STATUS ARGUMENTS...: runs lookup on the arguments and expects it to exit with STATUS.
run() {
  local expected=$1
  shift
  "${in_environment[@]}" "$lookup" "$@" >"$out" 2>"$err"
  local status=$?
  [ "$status" -eq "$expected" ] || fail "lookup $* exited with $status, expected $expected"
}

# Compares what lookup printed with standard input, byte for byte. Not at the end of a pipe: there it would run in a
# subshell, where fail ends only the subshell and the case passes.
same_output() {
  diff -u - "$out" || fail "output differs"
}

# utf8 NAME HEX: sets the variable NAME to the UTF-8 bytes of the code point HEX, whatever the locale.
utf8() {
  local c=$((16#$2)) format
  if ((c < 0x80)); then
    printf -v format '\\x%02x' "$c"
  elif ((c < 0x800)); then
    printf -v format '\\x%02x\\x%02x' $((0xC0 | c >> 6)) $((0x80 | (c & 0x3F)))
  elif ((c < 0x10000)); then
    printf -v format '\\x%02x\\x%02x\\x%02x' $((0xE0 | c >> 12)) $((0x80 | (c >> 6 & 0x3F))) $((0x80 | (c & 0x3F)))
  else
    printf -v format '\\x%02x\\x%02x\\x%02x\\x%02x' $((0xF0 | c >> 18)) $((0x80 | (c >> 12 & 0x3F))) \
      $((0x80 | (c >> 6 & 0x3F))) $((0x80 | (c & 0x3F)))
  fi
  # shellcheck disable=SC2059 # the format is made of escapes only
  printf -v "$1" "$format"
}

# U+07FF and U+0800, the last code point of two UTF-8 bytes and the first of three: both are written right to left, so
# an editor would show them out of place. U+FFFD, which stands for what cannot be shown.
utf8 last_of_two 7FF
utf8 first_of_three 800
utf8 placeholder FFFD

# max_rss_kb ARGUMENTS...: the peak resident memory of lookup on the arguments, in kB. GNU time is a small process,
# so the peak is lookup's own.
max_rss_kb() {
  [ -x /usr/bin/time ] || fail "GNU time (/usr/bin/time) is missing"
  /usr/bin/time -o "$err" -f %M "$lookup" "$@" >/dev/null || fail "lookup exited with $? on $# arguments"
  cat "$err"
}

# write_failure STATUS REASON COMMAND: checks that COMMAND exited 1 with exactly the write failure message on stderr.
write_failure() {
  [ "$1" -eq 1 ] || fail "$3 exited with $1, expected 1"
  echo "lookup: cannot write the output: $2" | diff -u - "$err" || fail "stderr of $3"
}

case $case_name in
  aligned_rows)
    # The columns are as wide as the widest entry of the whole table, whatever the input; wide characters outside the
    # CJK blocks (U+2615, U+1F680) take two columns too. The last character with readings and the one after it. The
    # last and first code point of each UTF-8 length and the last of all, decoded and written back whole; U+007F,
    # U+0080, U+FFFF and U+10FFFF show as U+FFFD.
    run 0 一中A𠀀☕🚀é 龥龦 $'\x7f' $'\xc2\x80' "$last_of_two" "$first_of_three" $'\xef\xbf\xbf' 𐀀 $'\xf4\x8f\xbf\xbf'
    same_output <<TABLE
char  code      pinyin  capitalized  uppercase  zhuyin         strokes  key
一    U+4E00    yī      Yī           YĪ         ㄧ             1        YI1,01;
中    U+4E2D    zhōng   Zhōng        ZHŌNG      ㄓㄨㄥ         4        ZHONG1,04;
A     U+0041
𠀀    U+20000
☕    U+2615
🚀    U+1F680
é     U+00E9
龥    U+9FA5    yù      Yù           YÙ         ㄩˋ            26       YU4,26;
龦    U+9FA6
�     U+007F
�     U+0080
${last_of_two}     U+07FF
${first_of_three}     U+0800
�     U+FFFF
𐀀     U+10000
�     U+10FFFF
TABLE
    ;;
  range)
    # expect_rows RANGE ROW...: lookup --range RANGE prints the header and exactly these rows.
    expect_rows() {
      run 0 --range "$1"
      shift
      same_output < <(printf '%s\n' $'char\tcode\tpinyin\tcapitalized\tuppercase\tzhuyin\tstrokes\tkey' "$@")
    }
    # The first and last characters with readings and the code points beside them.
    expect_rows 4DFF-4E00 $'䷿\tU+4DFF\t\t\t\t\t\t' $'一\tU+4E00\tyī\tYī\tYĪ\tㄧ\t1\tYI1,01;'
    expect_rows 9FA5-9FA6 $'龥\tU+9FA5\tyù\tYù\tYÙ\tㄩˋ\t26\tYU4,26;' $'龦\tU+9FA6\t\t\t\t\t\t'
    # The last and first code point of each UTF-8 length, and the last of all, each written in its own number of bytes;
    # U+007F, U+0080, U+FFFF and U+10FFFF show as U+FFFD.
    expect_rows 7F-80 "$placeholder"$'\tU+007F\t\t\t\t\t\t' "$placeholder"$'\tU+0080\t\t\t\t\t\t'
    expect_rows 7FF-800 "$last_of_two"$'\tU+07FF\t\t\t\t\t\t' "$first_of_three"$'\tU+0800\t\t\t\t\t\t'
    expect_rows FFFF-10000 "$placeholder"$'\tU+FFFF\t\t\t\t\t\t' $'\xf0\x90\x80\x80\tU+10000\t\t\t\t\t\t'
    expect_rows 10FFFF "$placeholder"$'\tU+10FFFF\t\t\t\t\t\t'
    # The same rows in the C locale, with LANG unset: lookup takes its character data from C.UTF-8 whatever the
    # user's locale.
    in_environment=(env -u LANG LC_ALL=C)
    expect_rows 9FA5-9FA6 $'龥\tU+9FA5\tyù\tYù\tYÙ\tㄩˋ\t26\tYU4,26;' $'龦\tU+9FA6\t\t\t\t\t\t'
    in_environment=()
    ;;
  invalid_utf8)
    # A stray byte; overlong forms of two, three and four bytes, of the smallest and the largest value each length may
    # not hold (NUL and U+007F, U+0080 and U+07FF, U+0000 and U+FFFF); a surrogate; a truncated 中; a lead byte where a
    # continuation byte belongs, after a lead and inside 中; a code point past U+10FFFF.
    for bytes in '\377' '\300\200' '\301\277' '\340\202\200' '\340\237\277' '\360\200\200\200' '\360\217\277\277' \
                 '\355\240\200' '\344\270' '\303\303' '\344\270\303' '\364\220\200\200'; do
      run 2 中 "中$(printf "$bytes")"
      grep -q 'argument 2 is not valid UTF-8' "$err" || fail "no clear message for bytes $bytes"
      [ ! -s "$out" ] || fail "output for bytes $bytes"
    done
    ;;
  options)
    # Help from anywhere before --.
    for arguments in '-h' '--help' '中 -h' '--range 4E00 --help'; do
      # shellcheck disable=SC2086 # the arguments are meant to split
      run 0 $arguments
      grep -q '^usage: lookup' "$out" || fail "no usage for: $arguments"
    done
    # The arguments, and the code column of the rows they print: options anywhere, text after --, a lone - is text.
    while IFS='|' read -r arguments codes; do
      # shellcheck disable=SC2086
      run 0 $arguments
      printed=$(awk 'NR > 1 { printf "%s ", $2 }' "$out")
      [ "$printed" = "$codes " ] || fail "lookup $arguments printed the codes $printed"
    done <<'CASES'
--range 4E00|U+4E00
--range U+4E00-0x4E01|U+4E00 U+4E01
--range 000004e00|U+4E00
-- --range 4E00|U+002D U+002D U+0072 U+0061 U+006E U+0067 U+0065 U+0034 U+0045 U+0030 U+0030
中 -- -h|U+4E2D U+002D U+0068
-- -- 中|U+002D U+002D U+4E2D
- 中|U+002D U+4E2D
CASES
    ;;
  bad_arguments)
    for arguments in '' '--' '--range' '--range 9FA5-4E00' '--range 4E00-' '--range -4E00' '--range 4E00-G' \
                     '--range 4E00-110000' '--range U+' '--range 4E00-0x' '--range U+U+4E00' '--range 4E00-4E01 4E02' '中 --range 4E00' '--range 4E00 --range 4E01' \
                     '--rang 4E00-4E01' '-x' '中 --x'; do
      # shellcheck disable=SC2086 # the arguments are meant to split
      run 2 $arguments
      grep -q '^usage: lookup' "$err" || fail "no usage for: $arguments"
      [ ! -s "$out" ] || fail "output for: $arguments"
    done
    # An unknown option is echoed with escapes, each argument beside the whole line it must give: ESC and a stray byte;
    # a line feed, which would end the line early; DEL after the last character shown as it is; C1 controls, the first,
    # NEL and the last, as \u00HH, and U+00A0 after them as it is; a backslash, so that typed "\x1b" reads otherwise
    # than ESC; a truncated 中 before a whole one and at the end, a byte at a time; non-ASCII of each length unchanged.
    utf8 c1_first 80
    utf8 c1_nel 85
    utf8 c1_last 9F
    utf8 nbsp A0
    echoed=(
      $'-\e[31mX\xff'                           '-\x1b[31mX\xff'
      $'-a\nb'                                  '-a\x0ab'
      $'-~\x7f'                                 '-~\x7f'
      "-${c1_first}${c1_nel}${c1_last}${nbsp}"  '-\u0080\u0085\u009f'"$nbsp"
      '-\x1b'                                   '-\\x1b'
      $'-\xe4\xb8'中                            '-\xe4\xb8中'
      $'-中\xe4\xb8'                            '-中\xe4\xb8'
      -é中🚀                                    -é中🚀
    )
    for ((i = 0; i < ${#echoed[@]}; i += 2)); do
      run 2 "${echoed[i]}"
      [ "$(head -n 1 "$err")" = "lookup: unknown option ${echoed[i + 1]}" ] ||
        fail "first line of stderr for $(printf %q "${echoed[i]}"), expected: lookup: unknown option ${echoed[i + 1]}"
      [ ! -s "$out" ] || fail "output for $(printf %q "${echoed[i]}")"
    done
    ;;
  write_failures)
    # Every mode, to a full device and to a closed standard output: the system's reason, exit 1 and nothing else on
    # stderr (a module left alive would add a warning).
    for arguments in '--help' '中' '--range 4E00-9FA5'; do
      # shellcheck disable=SC2086 # the arguments are meant to split
      "$lookup" $arguments >/dev/full 2>"$err"
      write_failure $? 'No space left on device' "lookup $arguments >/dev/full"
      # shellcheck disable=SC2086
      "$lookup" $arguments >&- 2>"$err"
      write_failure $? 'Bad file descriptor' "lookup $arguments >&-"
    done
    # A reader that goes away early, with far more output to come than a pipe holds: killed by SIGPIPE, as filters
    # are, with nothing on stderr; where SIGPIPE is ignored, the write failure as above.
    env --default-signal=PIPE "$lookup" --range 0-10FFFF 2>"$err" | head -c 1 >/dev/null
    status=${PIPESTATUS[0]}
    ((status == 128 + $(kill -l PIPE))) || fail "lookup --range 0-10FFFF | head -c 1 exited with $status, not SIGPIPE"
    [ ! -s "$err" ] || fail "stderr of lookup killed by SIGPIPE"
    env --ignore-signal=PIPE "$lookup" --range 0-10FFFF 2>"$err" | head -c 1 >/dev/null
    write_failure "${PIPESTATUS[0]}" 'Broken pipe' "lookup --range 0-10FFFF | head -c 1 with SIGPIPE ignored"
    ;;
  stops_at_first_failure)
    # Heap blocks as valgrind counts them, which do not depend on timing: when the first write fails, the rows after it
    # are not looked up. The first write comes about a thousand rows in, a twentieth of the table.
    allocations() {
      local target=$1
      shift
      valgrind "$lookup" "$@" 2>&1 >"$target" | sed -n 's/.*total heap usage: \([0-9,]*\) allocs.*/\1/p' | tr -d ,
    }
    one_row=$(allocations /dev/full --range 4E00-4E00)
    failing=$(allocations /dev/full --range 4E00-9FA5)
    whole=$(allocations /dev/null --range 4E00-9FA5)
    if [ -z "$one_row" ] || [ -z "$failing" ] || [ -z "$whole" ]; then fail "no heap summary from valgrind"; fi
    (( (failing - one_row) * 4 < whole - one_row )) ||
      fail "heap blocks: one row $one_row, failing block $failing, whole block $whole"
    ;;
  flat_memory)
    # Text mode prints as it goes: 300,000 characters take no more memory than one character, beyond the 880 kB of the
    # arguments themselves. Keeping the rows would take about 190 MB. Not in a sanitizer build (tests/CMakeLists.txt).
    printf -v chunk '%.0s中文拼音一A' {1..5000}  # 30,000 characters in 80 kB, under the kernel's limit for one argument
    large=()
    for _ in {1..10}; do large+=("$chunk"); done
    small_kb=$(max_rss_kb 中) || exit 1
    large_kb=$(max_rss_kb "${large[@]}") || exit 1
    (( large_kb - small_kb < 4096 )) || fail "peak memory ${small_kb} kB for one character, ${large_kb} kB for 300,000"
    ;;
  placeholders)
    # Characters that the char column must show as U+FFFD, in hex: C0 and C1 controls, the line and paragraph
    # separators, bidirectional controls, other format characters, tag characters, surrogates, noncharacters,
    # unassigned code points, combining marks and other characters that take no column, in several scripts, spacing
    # combining marks (U+093F is even drawn before the letter it follows), the Hangul fillers, which show blank, and
    # the Arabic, Syriac and Kaithi signs that span the digits after them. NUL and the surrogates cannot be arguments;
    # --range reaches them.
    placeholder_ranges='0-1F 7F-9F AD 61C 200B-200F 2028-202E 2060-2064 2066-2069 FEFF FFF9-FFFB E0001 E0020-E007F
                        D800-DFFF FDD0-FDEF FFFE-FFFF 1FFFE-1FFFF 10FFFE-10FFFF 378 301 591 5B0 E31 1160 20DD
                        903 93E-93F F3E 1D165 115F 3164 FFA0 600-605 6DD 70F 890-891 8E2 110BD 110CD'
    placeholder_arguments='1 9 A D 1B 1F 7F 85 9F AD 61C 200B 200C 200D 200E 200F 2028 2029 202A 202B 202C 202D 202E
                           2060 2064 2066 2067 2068 2069 FEFF FFF9 FFFB E0001 E0020 E007F FDD0 FDEF FFFE FFFF
                           10FFFF 378 301 591 5B0 E31 1160 20DD 903 93E 93F F3E 1D165 115F 3164 FFA0
                           600 605 6DD 70F 890 891 8E2 110BD 110CD'
    # Characters shown as they are, around and between those, beside the signs that span digits and the fillers too.
    shown_characters='20 41 7E A0 AC AE E9 61B 915 200A 2010 2027 202F 205F 2070 2615 2C00 4E00 FDCF FDF0 FF01 FFFC
                      1F680 20000 F40 1100 3131 FFA1 606 6DE 710 3163 3165 110BC 110BE'
    # As arguments: a row each, the placeholder in the char column and the code that names the character.
    arguments=()
    expected=$'char  code      pinyin  capitalized  uppercase  zhuyin         strokes  key\n'
    for hex in $placeholder_arguments; do
      utf8 character "$hex"
      arguments+=("$character")
      printf -v row '%s     U+%04X' "$placeholder" $((16#$hex))
      expected+=$row$'\n'
    done
    run 0 "${arguments[@]}"
    same_output < <(printf %s "$expected")
    # Every code point as a tab-separated row: eight fields and its own code on every row, so that no character
    # breaks a row; the placeholder for the characters above, and not for the ones shown as they are.
    to_decimal() { for range in $1; do echo -n "$((16#${range%-*})) $((16#${range#*-})) "; done; }
    run 0 --range 0-10FFFF
    awk -F '\t' -v placeholder_ranges="$(to_decimal "$placeholder_ranges")" \
        -v shown="$(to_decimal "$shown_characters")" '
      BEGIN {
        n = split(placeholder_ranges, list, " ")
        for (i = 1; i < n; i += 2) for (c = list[i]; c <= list[i + 1]; ++c) expected[c] = "placeholder"
        n = split(shown, list, " ")
        for (i = 1; i < n; i += 2) for (c = list[i]; c <= list[i + 1]; ++c) expected[c] = "shown"
      }
      NR == 1 { next }
      {
        c = NR - 2
        if (NF != 8 || $2 != sprintf("U+%04X", c)) { print "row " NR " is broken: " $0; bad = 1; exit }
        if (c in expected) {
          shows = $1 == "\357\277\275" ? "placeholder" : "shown"
          if (shows != expected[c]) { print $2 " is " shows ", expected " expected[c]; bad = 1 }
        }
      }
      END { if (!bad && NR != 1114113) { print NR " lines"; bad = 1 } exit bad }
    ' "$out" || fail "--range 0-10FFFF"
    ;;
  without_c_utf8)
    # A system without the C.UTF-8 locale, made in a mount namespace of its own with an empty folder over the
    # locales: help and command-line errors need no locale, rows say what is missing.
    empty=$(mktemp -d)
    trap 'rm -f "$out" "$err"; rmdir "$empty"' EXIT
    # shellcheck disable=SC2016 # the inner shell expands them
    in_environment=(unshare --mount --map-root-user sh -c 'mount --bind "$0" /usr/lib/locale && exec "$@"' "$empty")
    if ! "${in_environment[@]}" true 2>"$err"; then
      echo "SKIPPED: no mount namespace here to hide the locales in: $(cat "$err")"
      exit 77
    fi
    run 0 --help
    grep -q '^usage: lookup' "$out" || fail "no usage for --help"
    run 2 --bogus
    grep -q '^lookup: unknown option --bogus$' "$err" || fail "no message for --bogus"
    for arguments in '中' '--range 4E00'; do
      # shellcheck disable=SC2086 # the arguments are meant to split
      run 1 $arguments
      [ ! -s "$out" ] || fail "output for: $arguments"
      echo 'lookup: the C library has no C.UTF-8 locale that tells how wide each character is and which are' \
        'combining marks' | diff -u - "$err" || fail "stderr of lookup $arguments"
    done
    ;;
  *)
    echo "unknown case $case_name"
    exit 1
    ;;
esac
