#pragma once

#include "profile/json_access.h"

#include <cstddef>

// A record's members by their names in a document object, for codecs that read and write the
// same members: one table names each member once for both directions.
//
// Thread: any.
template <class Record, class Field>
struct TJsonField {
    const char* name;
    Field Record::*member;
    // How the member is read: CJsonAccess::IntOf, ByteOf, WordOf or FlagOf.
    Field (*read)(const Json::Value& object, const char* key);
};

// Reads each listed member from the object; absent or of the wrong type, it reads as 0.
template <class Record, class Field, std::size_t N>
void ReadJsonFields(const Json::Value& object, Record& record, const TJsonField<Record, Field> (&fields)[N]) {
    for (const TJsonField<Record, Field>& field : fields) {
        record.*field.member = field.read(object, field.name);
    }
}

// Writes each listed member into the object; the object's other members stay.
template <class Record, class Field, std::size_t N>
void WriteJsonFields(Json::Value& object, const Record& record,
                     const TJsonField<Record, Field> (&fields)[N]) {
    for (const TJsonField<Record, Field>& field : fields) {
        CJsonAccess::MemberRef(object, field.name) = record.*field.member;
    }
}
