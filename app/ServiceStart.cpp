#include "app/ServiceStart.h"

#include "app/NUVAPI.h"
#include "app/core/StartupIndicators.h"

std::optional<StartupWords> StartService(CNUVAPI& service, HWND window) {
    service.SetMainHandle(window);
    service.InitAPI();
    service.InitAudio();
    service.InitWMI();

    unsigned int word = 0;
    if (service.ExecMethod(nuv::kStateQuery, &word) == 0) {
        return std::nullopt;
    }
    StartupWords words;
    words.state = word;
    // The second query reads into the same word: a query that writes nothing leaves the
    // first word there.
    service.ExecMethod(nuv::kStatusQuery, &word);
    words.status = word;
    return words;
}
