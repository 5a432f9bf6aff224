# Run as a test in place of one whose tools were not found when the build was
# configured: fails, saying why, so the missing test shows in every run.
#   cmake -DWHY=TEXT -P missing_tool.cmake
message(FATAL_ERROR "This test cannot run: ${WHY}. Install what it needs and configure the build again.")
