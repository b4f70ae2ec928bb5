// Shared test support lives in this folder (harness, fake host, fixtures).
