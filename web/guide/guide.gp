# The guide's five plots as SVG, from the numbers guide_data worked out with the model:
#   gnuplot -e "data='FOLDER'; words='WORDS.gp'; low=LOW; high=HIGH; side=SIDE [; plots='OUT']" guide.gp
# writes OUT (FOLDER by default)/sweeps-energy.svg, sweeps-magnetisation.svg, temperature-energy.svg,
# temperature-magnetisation.svg and temperature-heat.svg, their words from WORDS.gp (the build writes it from plots.txt, in
# a language, with its decimal sign). Every curve's title is its name in the SVG (the tests find them by it).
if (!exists("plots")) plots = data
load words
set terminal svg size 720,420 dynamic font "sans,17" linewidth 2 background "white"
set encoding utf8
set minussign
set border 3 linewidth 1
set tics nomirror out
set key box opaque width 1 spacing 1.1 right top
set grid ytics linecolor rgb "#dddddd" linewidth 1 dashtype solid
set lmargin 10
set rmargin 3
set tmargin 1
set bmargin 3.5

# Colours told apart by people who see little red, and by line style too: the low temperature blue
# and solid, the high one orange and dashed; exact values grey.
set style line 1 linecolor rgb "#0a4fa3" linewidth 2 dashtype solid
set style line 2 linecolor rgb "#c05000" linewidth 2 dashtype (6,3)
set style line 3 linecolor rgb "#444444" linewidth 2 dashtype (2,3)
set style line 4 linecolor rgb "#111111" linewidth 1.5 pointtype 7 pointsize 0.9
set style line 5 linecolor rgb "#2a8a3a" linewidth 2 dashtype solid

lowdata = data."/sweeps-".low.".dat"
highdata = data."/sweeps-".high.".dat"
# The exact values at the two temperatures, from the table of long runs (its first and last rows).
stats data."/equilibrium.dat" using 1 nooutput
last = STATS_records - 1
stats data."/equilibrium.dat" every ::0::0 using 6 nooutput prefix "LOWENERGY"
stats data."/equilibrium.dat" every ::0::0 using 7 nooutput prefix "LOWMAGNETISATION"
stats data."/equilibrium.dat" every ::last::last using 6 nooutput prefix "HIGHENERGY"
stats data."/equilibrium.dat" every ::last::last using 7 nooutput prefix "HIGHMAGNETISATION"

set logscale x 10
set xrange [1:1000]
set xlabel (words_sweeps_axis) offset 0,0.3

set output plots."/sweeps-energy.svg"
set ylabel (words_energy_axis) offset 1,0
set yrange [-2.1:0.2]
set ytics 0.5
set key at graph 0.98, graph 0.75
plot lowdata using 1:2 with lines linestyle 1 title sprintf("T = %d", low), \
     highdata using 1:2 with lines linestyle 2 title sprintf("T = %d", high), \
     LOWENERGY_min with lines linestyle 3 title sprintf(words_onsager_both, low, high), \
     HIGHENERGY_min with lines linestyle 3 notitle

set output plots."/sweeps-magnetisation.svg"
set ylabel (words_magnetisation_axis) offset 1,0
set yrange [0:1.05]
set ytics 0.2
set key at graph 0.98, graph 0.8
plot lowdata using 1:3 with lines linestyle 1 title sprintf("T = %d", low), \
     highdata using 1:3 with lines linestyle 2 title sprintf("T = %d", high), \
     LOWMAGNETISATION_min with lines linestyle 3 title sprintf(words_yang_both, low, high), \
     HIGHMAGNETISATION_min with lines linestyle 3 notitle

unset logscale x
critical = 2.0 / log(1.0 + sqrt(2.0))
set xrange [0.5:5.5]
set xtics 1
set xlabel (words_temperature_axis) offset 0,0.3
set bmargin 4.5
# The critical temperature and the low program's temperature as upright lines; the high one lies far
# to the right, off the axis: an arrow under the axis's end points to it, where it cannot be read as
# a value.
set arrow 1 from critical, graph 0 to critical, graph 1 nohead linecolor rgb "#7a1fa2" linewidth 1.5 dashtype (4,4)
set label 1 gprintf("T_c ≈ %.3f", critical) at critical, graph 0.9 offset 0.6,0 textcolor rgb "#7a1fa2"
set arrow 2 from low, graph 0 to low, graph 1 nohead linestyle 1 linewidth 1
set arrow 3 from graph 0.93, graph 0 to graph 1, graph 0 head filled linestyle 2 linewidth 2.5 front
set label 3 sprintf(words_far_right, high) at graph 1, graph 0 right offset 0,-3.3 textcolor rgb "#c05000"

set output plots."/temperature-energy.svg"
set ylabel (words_energy_axis) offset 1,0
set yrange [-2.1:0]
set ytics 0.5
set label 2 sprintf("T = %d", low) at low, graph 0.5 offset 0.5,0 textcolor rgb "#0a4fa3"
set key at graph 0.98, graph 0.37
plot data."/exact.dat" using 1:4 with lines linestyle 5 title sprintf(words_kaufman, side, side), \
     data."/exact.dat" using 1:2 with lines linestyle 3 title (words_onsager_infinite), \
     data."/equilibrium.dat" using 1:2 with points linestyle 4 title (words_model)

set output plots."/temperature-magnetisation.svg"
set ylabel (words_magnetisation_axis) offset 1,0
set yrange [0:1.05]
set ytics 0.2
set label 2 sprintf("T = %d", low) at low, graph 0.1 offset 0.5,0 textcolor rgb "#0a4fa3"
set label 1 at critical, graph 0.65
set key at graph 0.98, graph 0.98
plot data."/exact.dat" using 1:3 with lines linestyle 3 title (words_yang_infinite), \
     data."/equilibrium.dat" using 1:4 with points linestyle 4 title (words_model)

set output plots."/temperature-heat.svg"
set ylabel (words_heat_axis) offset 1,0
set yrange [0:3]
set ytics 0.5
set label 2 sprintf("T = %d", low) at low, graph 0.5 offset 0.5,0 textcolor rgb "#0a4fa3"
set label 1 at critical, graph 0.93
set key at graph 0.98, graph 0.6
plot data."/heat.dat" using 1:2 with lines linestyle 5 title sprintf(words_heat_finite, side, side), \
     data."/heat.dat" using 1:3 with lines linestyle 3 title (words_heat_infinite)
