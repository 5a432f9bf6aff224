#!/bin/bash
# The built program's command line as scripts use it: exit statuses, results
# alone on standard output and faults on standard error, every kind of bad
# input said with its row and column, the input never written, no display
# needed, and the manual page naming the options --help names.
set -u
program=$1
manual=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
# A display that is set but does not answer must not matter.
export DISPLAY=:99 WAYLAND_DISPLAY=nowhere
unset QT_QPA_PLATFORM
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# run ARGS...: sets out, err and status (standard input from $input, if set)
run() {
  timeout 60 "$program" "$@" <"${input:-/dev/null}" >"$work/out" 2>"$work/err"
  status=$?
  out=$(tr -d '\r' <"$work/out")
  err=$(cat "$work/err")
}
# expect STATUS STDERR-PATTERN ARGS...: the status, and the pattern on
# standard error (grep -E); "" expects standard error empty.
expect() {
  local want=$1 pattern=$2
  shift 2
  run "$@"
  [ "$status" -eq "$want" ] || fail "'$*' ended with status $status, not $want (said: $err)"
  if [ -z "$pattern" ]; then
    [ -z "$err" ] || fail "'$*' said on standard error: $err"
  else
    printf '%s\n' "$err" | grep -qE -- "$pattern" || fail "'$*' said '$err', not /$pattern/"
  fi
}

cat >ci.coinwise <<'END'
coinwise-calculation=1
calculator=compound-interest
unknown=future-value
periods-per-year=4
periods=40
rate=8
present-value=1000
future-value=
END

# -- options and exit statuses
expect 0 "" --calculate ci.coinwise
[ "$out" = "$(printf 'Compounding Periods per Year\t4\nNumber of Periods\t40.000\nAnnual Rate (%%)\t8.000\nPresent Value ($)\t1000.00\nFuture Value ($)\t2208.04')" ] ||
  fail "--calculate wrote: $out"
expect 0 "" --calculate=ci.coinwise --format=json
printf '%s' "$out" | python3 -c 'import json,sys; d=json.load(sys.stdin); assert d["future-value"]=="2208.04" and d["messages"]==[], d' ||
  fail "--format json is no JSON of the fields: $out"
expect 0 "" --version
[ "$out" = "coinwise 1.0" ] || fail "--version wrote: $out"
expect 0 "" --help
help=$out
expect 0 "" --list
printf '%s\n' "$out" | grep -qxF "$(printf 'compound-interest\tCompound Interest')" || fail "--list wrote: $out"
expect 0 "" --list certificate-of-deposit
printf '%s\n' "$out" | grep -qxF "$(printf 'term-unit\tinput\tone of: Days, Months, Years')" || fail "--list KEY wrote: $out"
printf '%s\n' "$out" | grep -qxF "$(printf 'maturity-date\tresult')" || fail "--list KEY names no result: $out"

# usage errors: status 2, nothing on standard output
for line in "--list --frobnicate" "--calculate" "--calculate ci.coinwise --format xml" "--calculate ci.coinwise extra" \
  "--list --batch compound-interest" "--batch compound-interest --format csv" "--export ci.coinwise" \
  "--calculate ci.coinwise --chart c.png" "--export ci.coinwise --chart c.png --size 0x10" "--list=x" \
  "--list no-such-calculator" "--batch no-such-calculator" "--export ci.coinwise o.csv --schedule"; do
  # shellcheck disable=SC2086
  run $line
  [ "$status" -eq 2 ] || fail "'$line' ended with status $status, not 2"
  [ -z "$out" ] || fail "'$line' wrote on standard output: $out"
  [ -n "$err" ] || fail "'$line' said nothing on standard error"
done
# An option neither the tool nor the window knows goes to the window's own
# check, which needs a display to start on.
QT_QPA_PLATFORM=offscreen expect 2 "^coinwise: unknown option '--frobnicate'$" --frobnicate
expect 2 "^coinwise: unknown option '--frobnicate'$" --list --size 1x1 --frobnicate
expect 2 "^Usage: coinwise " --list --frobnicate
expect 2 'there is no calculator "nope"' --batch nope

# a file that cannot be read: the Open command's message, status 2
expect 2 "^coinwise: Cannot open missing.coinwise:$" --calculate missing.coinwise
printf 'not a calculation\n' >text.coinwise
expect 2 "Cannot open text.coinwise, line 1:" --calculate text.coinwise
expect 2 "This file is not a Coinwise calculation!" --calculate text.coinwise
[ -z "$out" ] || fail "an unreadable file wrote on standard output: $out"

# a calculation that raises a message: status 1, its text said
sed 's/^periods=40$/periods=/' ci.coinwise >empty.coinwise
expect 1 "." --calculate empty.coinwise
expect 1 "" --calculate empty.coinwise --format json
printf '%s' "$out" | python3 -c 'import json,sys; assert json.load(sys.stdin)["messages"]' ||
  fail "the message is not in the JSON: $out"

# -- export
expect 0 "" --export ci.coinwise out.csv
head -1 out.csv | grep -q '^Item,Value' || fail "--export wrote no CSV: $(head -2 out.csv)"
expect 0 "" --export ci.coinwise out.pdf
head -c 5 out.pdf | grep -q '%PDF-' || fail "--export wrote no PDF"
cat >loan.coinwise <<'END'
coinwise-calculation=1
calculator=loan-amortization
prepared-for=Ann
first-due-date=01/15/2025
frequency=Monthly
payments=12
rate=6
principal=1000
balloon=0
END
expect 2 "open the schedule to export it as text or PDF" --export loan.coinwise loan.txt
expect 0 "" --export loan.coinwise schedule.csv --schedule --chart chart.png --size 320x200
[ "$(tr -d '\r' <schedule.csv | wc -l)" -eq 13 ] || fail "the schedule has not 12 payments: $(cat schedule.csv)"
python3 - <<'END' || fail "the chart is not a 320x200 PNG"
import struct
data = open("chart.png", "rb").read(24)
assert data[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", data[16:24]) == (320, 200), data
END
expect 0 "" --export loan.coinwise --chart chart.svg
grep -q '<svg' chart.svg || fail "--chart wrote no SVG"
expect 2 "has no chart" --export ci.coinwise --chart c.png

# -- batch, and every bad input
header='periods-per-year,periods,rate,present-value,future-value'
batch() { # the CSV text, then the expected status and standard-error pattern
  printf '%b' "$1" >in.csv
  cp in.csv in.copy
  input=in.csv expect "$2" "$3" --batch compound-interest
  cmp -s in.csv in.copy || fail "the batch changed its input"
  input=
}
batch "$header\n4,40,8,1000,\n" 0 ""
[ "$out" = "$(printf '%s\n%s' "$header,messages" '4,40.000,8.000,1000.00,2208.04,')" ] || fail "the batch wrote: $out"
batch "unknown,$header\nperiods,4,,8,1000,2208.04\n" 0 ""
printf '%s\n' "$out" | grep -q '^periods,4,40.000,' || fail "the unknown column was not followed: $out"
batch "$header,colour\n" 2 '^coinwise: standard input: row 1, column 6: the calculator compound-interest has no field "colour"'
batch "periods-per-year,periods,rate,present-value\n" 2 'row 1: the column "future-value" of compound-interest is missing'
batch "$header,rate\n" 2 'row 1, column 6: the column "rate" is given twice'
batch "" 2 "the text is empty"
batch "$header\n4,40,8\n4,40,8,1000,\n" 1 '^coinwise: row 2: the row has 3 cells and the header 5: column 4 is missing$'
printf '%s\n' "$out" | grep -q '^4,40.000,8.000,1000.00,2208.04,$' || fail "the row after a ragged one was not worked out: $out"
batch "$header\n4,40,8,1000,\n4,\"40,8,1000,\n" 2 'row 3, column 2: a quote opened here is never closed'
printf '%s\n' "$out" | grep -q '2208.04' || fail "the rows before an open quote were not written: $out"
batch "$header\n4,4\\00,8,1000,\n" 1 'row 2, column 2: the cell holds a NUL byte'
batch "$header\n4,40,8x,1000,\n4,40,8,1000,\n" 1 'row 2, column 3 \(rate\): The text of "rate" is not accepted by its field!'
printf '%s\n' "$out" | grep -q 'The text of ""rate"" is not accepted by its field!' || fail "the refusal is not in messages: $out"
[ "$(printf '%s\n' "$out" | grep -c '2208.04')" -eq 1 ] || fail "the row after a refused one was not worked out: $out"
batch "$header\n4,40,8,,\n" 1 'row 2: the fields "present-value" and "future-value" are both empty'
batch "$header\n4,40,8,1000,2000\n" 1 'row 2: no field is left empty'
batch "unknown,$header\nfuture-value,4,,8,1000,\n" 1 '^$|.'
printf '%s\n' "$out" | tail -1 | grep -q ',"\?[A-Z]' || fail "the calculator's message is not in messages: $out"
batch "$header\n4,40,8,\xff,\n" 1 'row 2, column 4 \(present-value\): the text is no UTF-8'

# a line of 1 GB: refused at the cap, not read whole, quickly
{ printf '%s\n' "$header"; head -c 1073741824 /dev/zero | tr '\0' 7; } |
  timeout 60 "$program" --batch compound-interest >out 2>err
status=$?
[ "$status" -eq 2 ] || fail "a 1 GB line ended with status $status, not 2"
grep -q 'row 2, column 1: the row is longer than 1048576 bytes' err || fail "a 1 GB line said: $(cat err)"

# a batch of loans' schedules
printf 'prepared-for,first-due-date,frequency,payments,rate,principal,balloon\nA,01/15/2025,Monthly,12,6,1000,0\n' >loans.csv
expect 0 "" --batch loan-amortization loans.csv --schedule
[ "$(printf '%s\n' "$out" | wc -l)" -eq 13 ] || fail "the batch's schedule has not 12 payments: $out"
printf '%s\n' "$out" | sed -n 2p | grep -q '^2,1,2025-01-15,86.07,' || fail "the batch's schedule wrote: $out"

# -- a batch of each of the later calculators: the header names its inputs, its
# results by their keys and the messages; a row a field refuses gets the
# field's message and the next row goes on; a row whose Calculate raises a
# message shows none of the row before's results.
# check_batch KEY CSV: the batch of KEY over CSV (rows separated by '|'
# inside cells become line breaks), status 1; then CHECKS, lines of
# "ROW KEY=VALUE" (VALUE '' for an empty cell) that python checks.
check_batch() {
  local key=$1 csv=$2 checks=$3
  printf '%b' "$csv" | tr '|' '\n' >batch.csv
  expect 1 "row 3" --batch "$key" batch.csv
  printf '%s' "$checks" | python3 -c '
import csv, io, sys
rows = list(csv.reader(io.StringIO(open(sys.argv[1], newline="").read())))
header = rows[0]
failed = False
for check in sys.stdin.read().strip().split("\n"):
    row, pair = check.split(" ", 1)
    name, value = pair.split("=", 1)
    row = int(row)
    if row == 0:
        ok = ",".join(header) == value
        got = ",".join(header)
    else:
        got = rows[row][header.index(name)] if name in header and row < len(rows) else None
        ok = got == value.replace("|", "\n")
    if not ok:
        print(f"{sys.argv[2]} row {row}: {name} is {got!r}, not {value!r}")
        failed = True
sys.exit(failed)' "$work/out" "$key" || fail "the batch of $key wrote: $out"
}
compare_inputs=loan-a-payments,loan-a-rate,loan-a-principal,loan-a-points-and-fees,loan-a-balloon
compare_inputs=$compare_inputs,${compare_inputs//loan-a/loan-b},${compare_inputs//loan-a/loan-c}
compare_results=loan-a-payment,loan-a-total-interest,loan-a-total-cost,loan-a-annual-percentage-rate,loan-a-last-due-date
compare_results=$compare_results,${compare_results//loan-a/loan-b},${compare_results//loan-a/loan-c}
check_batch compare-loans "$compare_inputs,first-due-date,prepared-for,frequency
360,6,200000,0,0,360,5.75,200000,3000,0,,,,,,11/30/1994,Ann,Monthly
360,6x,200000,0,0,,,,,,,,,,,11/30/1994,Ann,Monthly
360,6,200000,0,0,360,,200000,0,0,,,,,,11/30/1994,Ann,Monthly
" "0 x=$compare_inputs,first-due-date,prepared-for,frequency,$compare_results,lowest-total-cost,messages
1 loan-a-payment=1199.10
1 loan-b-total-cost=423172.46
1 loan-b-annual-percentage-rate=5.889
1 loan-b-last-due-date=10/30/2024
1 loan-c-payment=
1 lowest-total-cost=Loan B
1 messages=
2 loan-a-payment=
2 messages=column 2 (loan-a-rate): The text of \"loan-a-rate\" is not accepted by its field!
3 loan-a-payment=
3 lowest-total-cost=
3 messages=Loan B: Please enter data!"
check_batch dated-cash-flows 'discount-rate,cash-flows
9,"1/1/2008 -10000|3/1/2008 2750.00|4/1/2009 9000"
9x,"1/1/2008 -10000"
9,"1/1/2008 -10000|13/1/2008 2750"
' "0 x=discount-rate,cash-flows,flow-count,net-present-value,internal-rate-of-return,total-paid-out,total-received,first-date,last-date,messages
1 cash-flows=1/1/2008 -10000|3/1/2008 2750.00|4/1/2009 9000
1 flow-count=3
1 net-present-value=792.69
1 internal-rate-of-return=17.938
1 last-date=4/1/2009
1 messages=
2 messages=column 1 (discount-rate): The text of \"discount-rate\" is not accepted by its field!
3 flow-count=2
3 net-present-value=
3 last-date=
3 messages=Date on line 2 not valid!"
check_batch depreciation "cost,salvage-value,useful-life,year,declining-balance-factor,method
2400,300,10,3,150,Declining Balance
2400,300,10,3x,,Straight Line
2400,300,10,11,150,Declining Balance
" "0 x=cost,salvage-value,useful-life,year,declining-balance-factor,method,depreciation-for-year,accumulated-depreciation,book-value,remaining-depreciable-value,messages
1 depreciation-for-year=260.10
1 accumulated-depreciation=926.10
1 book-value=1473.90
1 remaining-depreciable-value=1173.90
1 messages=
2 book-value=
2 messages=column 4 (year): The text of \"year\" is not accepted by its field!
3 book-value=
3 messages=Year is past the Useful Life!"
check_batch rate-conversion "nominal-rate,effective-rate,compounding
6,,Monthly
6%,,Monthly
" "0 x=nominal-rate,effective-rate,compounding,periodic-rate,messages
1 effective-rate=6.168
1 periodic-rate=0.500
1 messages=
2 periodic-rate=
2 messages=column 1 (nominal-rate): The text of \"nominal-rate\" is not accepted by its field!"

# -- the charts of the later calculators, and the depreciation's schedule
cat >compare.coinwise <<'END'
coinwise-calculation=1
calculator=compare-loans
loan-a-payments=360
loan-a-rate=6
loan-a-principal=200000
loan-a-points-and-fees=0
loan-a-balloon=0
loan-b-payments=
loan-b-rate=
loan-b-principal=
loan-b-points-and-fees=
loan-b-balloon=
loan-c-payments=180
loan-c-rate=5.5
loan-c-principal=200000
loan-c-points-and-fees=4000
loan-c-balloon=0
first-due-date=11/30/1994
prepared-for=Ann
frequency=Monthly
END
printf 'coinwise-calculation=1\ncalculator=dated-cash-flows\ndiscount-rate=9\nline=1/1/2008 -10000\nline=4/1/2009 9000\n' \
  >dated.coinwise
cat >asset.coinwise <<'END'
coinwise-calculation=1
calculator=depreciation
cost=2400
salvage-value=300
useful-life=10
year=3
declining-balance-factor=150
method=Declining Balance
END
for file in compare dated asset; do
  rm -f chart.png
  expect 0 "" --export $file.coinwise --chart chart.png --size 300x180
  python3 - <<'END' || fail "the chart of $file.coinwise is not a 300x180 PNG"
import struct
data = open("chart.png", "rb").read(24)
assert data[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", data[16:24]) == (300, 180), data
END
done
expect 0 "" --export asset.coinwise years.csv --schedule
[ "$(tr -d '\r' <years.csv | sed -n '1p;4p;11p' | tr '\n' ' ')" = \
  "Year,Depreciation,Accumulated Depreciation,Book Value 3,260.10,926.10,1473.90 10,83.38,1927.50,472.50 " ] ||
  fail "the depreciation's schedule exported: $(cat years.csv)"
[ "$(tr -d '\r' <years.csv | wc -l)" -eq 11 ] || fail "the schedule has not 10 years: $(cat years.csv)"
expect 0 "" --export asset.coinwise years.txt --schedule
grep -q 'Declining Balance' years.txt || fail "the depreciation's schedule as text: $(cat years.txt)"
sed 's/^year=3$/year=11/' asset.coinwise >past.coinwise
expect 1 "Year is past the Useful Life!" --export past.coinwise years.csv --schedule
printf 'coinwise-calculation=1\ncalculator=rate-conversion\nunknown=nominal-rate\nnominal-rate=\neffective-rate=6\ncompounding=Monthly\n' \
  >rate.coinwise
expect 2 "the calculator rate-conversion has no schedule" --export rate.coinwise out.csv --schedule
expect 2 "the calculator rate-conversion has no schedule" --batch rate-conversion batch.csv --schedule
# A batch's schedules: a row whose Calculate stops early writes its message
# alone, never the schedule the row before left in the dialog.
printf '%s\n' "cost,salvage-value,useful-life,year,declining-balance-factor,method" "1000,100,3,1,,Straight Line" \
  "1000,100,3,4,,Straight Line" "900,0,2,1,,Sum of the Years' Digits" >assets.csv
expect 1 "" --batch depreciation assets.csv --schedule
[ "$out" = "$(printf '%s\n' 'row,Year,Depreciation,Accumulated Depreciation,Book Value,messages' \
  2,1,300.00,300.00,700.00, 2,2,300.00,600.00,400.00, 2,3,300.00,900.00,100.00, \
  '3,Year is past the Useful Life!' 4,1,600.00,600.00,300.00, 4,2,300.00,900.00,0.00,)" ] ||
  fail "the batch of depreciation schedules wrote: $out"
printf 'prepared-for,first-due-date,frequency,payments,rate,principal,balloon\nA,01/15/2025,Monthly,2,6,1000,0\nA,01/15/2025,Monthly,2,,1000,0\n' \
  >loans2.csv
expect 1 "" --batch loan-amortization loans2.csv --schedule
[ "$(printf '%s\n' "$out" | tail -1)" = "3,Please enter data!" ] || fail "a failed loan row's schedule: $out"

# -- the manual page names each option --help names, and no other
options_of() { grep -oE -- '--[a-z][a-z-]*' | sort -u; }
help_options=$(printf '%s\n' "$help" | options_of)
manual_options=$(sed 's/\\-/-/g' "$manual" | options_of | grep -vxE -- '--(no-program-manager|help-file)')
[ "$help_options" = "$manual_options" ] ||
  fail "the manual page's options differ from --help's: $(diff <(echo "$help_options") <(echo "$manual_options") | tr '\n' ' ')"

[ "$failures" -eq 0 ] || exit 1
echo "the command line works out, exports and batches as the dialogs do, and refuses bad input"
