// Carries missing information between the servant, which knows what a list needs, and the handler, which keeps the
// client's questions and answers. Failures are thrown, and the ORB's exceptions pass through.

#pragma once

#include "datasource/servant_session.h"
#include "missinginfo/missing_info_handler.h"

namespace hxlov {

/// Sends the servant those of its logons, and then of its parameters, that the client has answered.
void sendAnswers(const ServantSession& session, MissingInfoHandler& handler);

/// Turns each of the servant's logons, or each of its parameters, into a pending prompt group.
void askForLogons(const ServantSession& session, MissingInfoHandler& handler);
void askForParameters(const ServantSession& session, MissingInfoHandler& handler);

/// Right after the servant has refused the values of parameters, which it then names: drops those answers.
void dropRefusedAnswers(const ServantSession& session, MissingInfoHandler& handler);

}  // namespace hxlov
