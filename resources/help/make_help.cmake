file(READ ${SOURCE} t)
file(WRITE ${OUTPUT} "COINWISE-HLP 1\n${t}")
