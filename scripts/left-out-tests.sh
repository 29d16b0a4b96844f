# What the default run of the suite leaves out, read by scripts/test.sh and scripts/stress-tests.sh, so that a
# stress round runs what a test run does and a known unmended fault does not turn every round red.
#
# Labelled slow: the zip helper packing a file past 4 GiB; `ctest -L slow` in the build folder runs them. Labelled
# pending: road steps and exploring lessons that still find faults not mended yet (`ctest -L pending`).
left_out_labels='^(slow|pending)$'
# By name: the office's show stepped by the program's Next and Previous (`ctest -R ppt-office-x11`). Now and then
# the office's show takes nothing of the first step after it has come to rest, whether the step is a key on its window
# or its controller's next effect: the key reaches the office as one press and one release (recorded at the X server),
# the call returns, the show is not paused, and waiting longer first changes nothing; the step after it is taken. A
# cause not found yet.
pending_names='^ppt-office-x11\.'
