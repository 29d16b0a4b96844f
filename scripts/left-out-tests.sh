# What the default run of the suite leaves out, read by scripts/test.sh and scripts/stress-tests.sh, so that a
# stress round runs what a test run does and a known unmended fault does not turn every round red.
#
# Labelled slow: the zip helper packing a file past 4 GiB; `ctest -L slow` in the build folder runs them. Labelled
# pending: road steps and exploring lessons that still find faults not mended yet (`ctest -L pending`).
left_out_labels='^(slow|pending)$'
# By name: the office's show stepped by the program's Next and Previous (`ctest -R ppt-office-x11`). On a loaded
# machine the office now and then does not take a key its show window was sent (the key reaches the window: the
# server delivers it there with the show holding the X keyboard), a cause not found yet.
pending_names='^ppt-office-x11\.'
